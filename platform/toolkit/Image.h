#pragma once

#include "Geometry.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class ImageObserver;
class Picture;

// What stands in for a picture file that is missing or gives no picture: the
// bytes of a copy of the picture (which outlive the image), and the size the
// image answers when neither gives pixels, so a layout keeps its size
// ({-1, -1}: none known).
struct ImageStandIn final {
    std::span<const unsigned char> bytes;
    Size size{-1, -1};
};

// A picture fetched by file name. Fetching never fails and reads nothing yet:
// the file is read when the image is first measured or drawn. A missing or
// unreadable file gives the picture of the bytes that stand in for it, if
// any; with none (or none readable) the image's width and height are those
// of its stand-in, -1 unless known, and it draws nothing. A GIF with several
// frames animates; every observer that asked for the image's size or drew it
// is told at each new frame. Once no observer is left (the window that
// showed it has closed) the animation rests, and it goes on when an observer
// asks again.
class Image final {
public:
    // Reads `fileName` (relative names against the working directory); when
    // that gives no picture, what stands in for it.
    static std::shared_ptr<Image> fromFile(const std::u16string& fileName,
                                           ImageStandIn standIn = {});
    // An image with the given pixels (an off-screen picture, or test data),
    // made by the backend.
    static std::shared_ptr<Image> fromPicture(std::unique_ptr<Picture> pixels);

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    // The stand-in's size (-1 unless known) while the image has no pixels.
    // The observer is told of new frames.
    int getWidth(ImageObserver* observer);
    int getHeight(ImageObserver* observer);

    // The current pixels; null for an image without pixels.
    const Picture* picture();
    bool isAnimated();
    // Whether the animation is running now (false for a still image).
    bool isPlaying() const;

    void addObserver(ImageObserver* observer);

private:
    Image() = default;
    // Reads the file on first use.
    void load();
    void adopt(std::unique_ptr<Picture> pixels);
    void frameChanged();

    std::u16string fileName_;
    ImageStandIn standIn_;
    bool loaded_ = true;
    std::unique_ptr<Picture> pixels_;
    std::vector<std::weak_ptr<ImageObserver*>> observers_;
};
