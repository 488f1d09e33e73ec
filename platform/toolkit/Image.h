#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

class ImageObserver;
class Picture;

// A picture fetched by file name. Fetching never fails and reads nothing yet:
// the file is read when the image is first measured or drawn. A missing or
// unreadable file gives the picture of the bytes carried for it, if any; with
// none (or none readable) the image's width and height are -1 and it draws
// nothing. A GIF with several frames animates; every observer that asked for
// the image's size or drew it is told at each new frame. Once no observer is
// left (the window that showed it has closed) the animation rests, and it
// goes on when an observer asks again.
class Image final {
public:
    // Reads `fileName` (relative names against the working directory); when
    // that gives no picture, decodes `carried` (bytes that outlive the image,
    // such as the program's own copy of the picture).
    static std::shared_ptr<Image> fromFile(const std::u16string& fileName,
                                           std::span<const unsigned char> carried = {});
    // An image with the given pixels (an off-screen picture, or test data),
    // made by the backend.
    static std::shared_ptr<Image> fromPicture(std::unique_ptr<Picture> pixels);

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    // -1 while the image has no pixels. The observer is told of new frames.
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
    std::span<const unsigned char> carried_;
    bool loaded_ = true;
    std::unique_ptr<Picture> pixels_;
    std::vector<std::weak_ptr<ImageObserver*>> observers_;
};
