#pragma once

// The application side of the virtual machine: the entries that its classes
// bind to, registered in-process by class name before the launcher starts,
// and how the machine runs the application's event loop.
//
// RunMainClass runs, on a thread of the machine's own, the entry registered
// under the main class's name with the command-line arguments, then the
// event loop (when one is set) until it returns, and then returns itself.
// The entry and the event loop run on that same thread, so the application
// creates its toolkit objects (its QApplication) in the entry and the event
// loop runs and ends them there.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MainClassRegistry final {
public:
    using MainEntry = std::function<void(const std::vector<std::u16string>& args)>;
    // Runs until the application ends; returns its exit code (0 for a normal end).
    using EventLoop = std::function<int()>;

    MainClassRegistry() = delete;

    static void registerMainClass(std::u16string name, MainEntry main);
    static void setEventLoop(EventLoop loop);

    // The entry bound to a class name; null when none is registered.
    static std::optional<MainEntry> find(const std::u16string& name);
    static EventLoop eventLoop();
    // Forgets every registration (for tests).
    static void clear();
};
