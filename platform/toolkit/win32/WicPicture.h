#pragma once

#include "Picture.h"

#include "WindowsHeaders.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

class Win32Clock;
struct IWICBitmapDecoder;
struct IWICImagingFactory;

// An image's pixels, read through the Windows Imaging Component: a still
// picture (JPEG, a GIF of one frame) or a GIF's frames, composed here from
// their offsets and disposal and played on the clock with their delays.
// The current frame sits in a 32-bit DIB section with premultiplied alpha.
class WicPicture final : public Picture {
public:
    // One composed frame: premultiplied BGRA, top row first, and how long it
    // shows.
    struct Frame {
        std::vector<std::uint32_t> pixels;
        int delayMillis = 100;
    };

    // Reads a file; a missing or unreadable one gives a picture without
    // pixels. Animations play on `clock`.
    WicPicture(const std::filesystem::path& file, Win32Clock& clock);
    // Reads a picture file's bytes held in memory, all of them before it
    // returns; unreadable ones give a picture without pixels.
    WicPicture(std::span<const unsigned char> bytes, Win32Clock& clock);
    ~WicPicture() override;

    bool hasPixels() const override { return bitmap_ != nullptr; }
    int width() const override { return hasPixels() ? width_ : -1; }
    int height() const override { return hasPixels() ? height_ : -1; }
    bool isAnimated() const override { return frames_.size() > 1; }
    bool isPlaying() const override { return timer_ != 0; }
    void setPaused(bool paused) override;
    void onFrame(std::function<void()> handler) override { handler_ = std::move(handler); }

    // Draws the current frame with its top-left corner at (x, y).
    void drawAt(HDC dc, int x, int y) const;
    // The current frame as an icon (the caller destroys it), or null.
    HICON makeIcon() const;

private:
    // Opens a decoder with WIC's factory (from a file or from memory).
    using DecoderSource = std::function<HRESULT(IWICImagingFactory*, IWICBitmapDecoder**)>;

    // Reads the frames from what `source` opens, then makes the bitmap that
    // shows them.
    void load(const DecoderSource& source);
    void read(const DecoderSource& source);
    void show(std::size_t frame);
    void scheduleNext();
    void advance();

    Win32Clock& clock_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Frame> frames_;
    std::size_t current_ = 0;
    // Plays left after this one; -1 for ever.
    int loopsLeft_ = 0;
    bool paused_ = false;
    int timer_ = 0;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    std::function<void()> handler_;
};
