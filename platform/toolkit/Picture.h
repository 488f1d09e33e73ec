#pragma once

#include <functional>

// The pixels of an image, held by the backend: a still picture or an
// animation that calls its frame handler at each new frame while it plays.
class Picture {
public:
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    virtual ~Picture() = default;

    // False for a picture without pixels (a missing or unreadable file).
    virtual bool hasPixels() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isAnimated() const = 0;
    virtual bool isPlaying() const = 0;
    // Rests or resumes an animation; a still picture ignores it.
    virtual void setPaused(bool paused) = 0;
    // Called after each new frame of an animation.
    virtual void onFrame(std::function<void()> handler) = 0;
};
