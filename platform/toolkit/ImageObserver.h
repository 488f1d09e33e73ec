#pragma once

#include <memory>

class Image;

// Something told when more of an image, or a new animation frame, is ready.
// Images hold their observers weakly, so an observer may be destroyed while
// the image lives on.
class ImageObserver {
public:
    ImageObserver() : token_(std::make_shared<ImageObserver*>(this)) {}
    ImageObserver(const ImageObserver&) = delete;
    ImageObserver& operator=(const ImageObserver&) = delete;
    virtual ~ImageObserver() = default;

    virtual void imageUpdate(Image& image) = 0;

    // The handle an image keeps; it expires with the observer.
    std::weak_ptr<ImageObserver*> observerToken() const { return token_; }

private:
    std::shared_ptr<ImageObserver*> token_;
};
