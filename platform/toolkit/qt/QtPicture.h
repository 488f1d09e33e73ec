#pragma once

#include "Picture.h"

#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>

class QMovie;

// An image's pixels in Qt: a still QImage, or a GIF with several frames
// played by a QMovie.
class QtPicture final : public Picture {
public:
    // Reads a file; a missing or unreadable one gives a picture without
    // pixels.
    explicit QtPicture(const std::filesystem::path& file);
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
    QImage frame_;
    std::unique_ptr<QMovie> movie_;
    std::function<void()> handler_;
};
