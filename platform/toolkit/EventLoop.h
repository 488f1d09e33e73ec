#pragma once

// A nested event loop, as a modal dialog runs while it is shown.
class EventLoop {
public:
    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    virtual ~EventLoop() = default;

    // Handles events until quit() is called.
    virtual void run() = 0;
    virtual void quit() = 0;
};
