#pragma once

#include "Picture.h"

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>

class QBuffer;
class QMovie;

// An image's pixels in Qt: a still QImage, or a GIF with several frames
// played by a QMovie.
class QtPicture final : public Picture {
public:
    // Reads a file; a missing or unreadable one gives a picture without
    // pixels.
    explicit QtPicture(const std::filesystem::path& file);
    // Reads a picture file's bytes (copied); unreadable ones give a picture
    // without pixels.
    explicit QtPicture(std::span<const unsigned char> bytes);
    explicit QtPicture(QImage pixels);
    ~QtPicture() override;

    bool hasPixels() const override { return !frame_.isNull(); }
    int width() const override { return frame_.width(); }
    int height() const override { return frame_.height(); }
    bool isAnimated() const override { return movie_ != nullptr; }
    bool isPlaying() const override;
    void setPaused(bool paused) override;
    void onFrame(std::function<void()> handler) override { handler_ = std::move(handler); }

    // The current frame.
    const QImage& frame() const { return frame_; }

private:
    // Plays `movie` when it can be read; false when it cannot.
    bool play(std::unique_ptr<QMovie> movie);

    QImage frame_;
    // The bytes of a picture read from memory and the device over them that
    // an animation reads from as it plays; they outlive the movie.
    QByteArray bytes_;
    std::unique_ptr<QBuffer> source_;
    std::unique_ptr<QMovie> movie_;
    std::function<void()> handler_;
};
