#include "Image.h"

#include "ImageObserver.h"
#include "Picture.h"
#include "ToolkitBackend.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::shared_ptr<Image> Image::fromFile(const std::u16string& fileName, ImageStandIn standIn) {
    std::shared_ptr<Image> image(new Image());
    // Resolved now, so a later change of directory does not matter.
    std::error_code failed;
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(fileName), failed);
    // When absolute() fails, the name is kept exactly as given.
    image->fileName_ = failed ? fileName : absolute.u16string();
    image->standIn_ = standIn;
    // loaded_ starts as true, so only images made here ever read a file; one from fromPicture
    // keeps the pixels it adopted.
    image->loaded_ = false;
    return image;
}

std::shared_ptr<Image> Image::fromPicture(std::unique_ptr<Picture> pixels) {
    std::shared_ptr<Image> image(new Image());
    image->adopt(std::move(pixels));
    return image;
}

void Image::load() {
    if (loaded_) {
        return;
    }
    // Set before reading, so a failed read is not tried again.
    loaded_ = true;
    ToolkitBackend& backend = ToolkitBackend::current();
    std::unique_ptr<Picture> pixels = backend.readPicture(std::filesystem::path(fileName_));
    // A file beside the program wins; one that is missing or damaged leaves
    // the picture to the stand-in's bytes.
    if ((pixels == nullptr || !pixels->hasPixels()) && !standIn_.bytes.empty()) {
        pixels = backend.decodePicture(standIn_.bytes);
    }
    adopt(std::move(pixels));
}

void Image::adopt(std::unique_ptr<Picture> pixels) {
    pixels_ = std::move(pixels);
    if (pixels_ != nullptr && pixels_->isAnimated()) {
        // The callback captures this; the destructor replaces it with an empty one.
        pixels_->onFrame([this] { frameChanged(); });
    }
}

Image::~Image() {
    if (pixels_ != nullptr) {
        pixels_->onFrame({});
    }
}

const Picture* Image::picture() {
    load();
    return pixels_ != nullptr && pixels_->hasPixels() ? pixels_.get() : nullptr;
}

bool Image::isAnimated() {
    load();
    return pixels_ != nullptr && pixels_->isAnimated();
}

int Image::getWidth(ImageObserver* observer) {
    addObserver(observer);
    const Picture* p = picture();
    return p == nullptr ? standIn_.size.width : p->width();
}

int Image::getHeight(ImageObserver* observer) {
    addObserver(observer);
    const Picture* p = picture();
    return p == nullptr ? standIn_.size.height : p->height();
}

void Image::addObserver(ImageObserver* observer) {
    load();
    if (observer == nullptr || !isAnimated()) {
        return; // a still image never changes, so nobody needs telling
    }
    std::erase_if(observers_, [](const auto& w) { return w.expired(); });
    const auto token = observer->observerToken();
    const auto known = std::any_of(observers_.begin(), observers_.end(), [&](const auto& w) {
        // Tokens are compared by owner, so one observer is stored only once, even when it hands
        // out a fresh weak_ptr each time.
        return !w.owner_before(token) && !token.owner_before(w);
    });
    if (!known) {
        observers_.push_back(token);
    }
    // Every call with an observer, whether new or already known, resumes a paused animation.
    if (!pixels_->isPlaying()) {
        pixels_->setPaused(false);
    }
}

bool Image::isPlaying() const {
    return pixels_ != nullptr && pixels_->isPlaying();
}

void Image::frameChanged() {
    std::erase_if(observers_, [](const auto& w) { return w.expired(); });
    if (observers_.empty()) {
        // Nobody shows the animation: its timer rests until someone asks.
        pixels_->setPaused(true);
        return;
    }
    // Loops over a copy, so an imageUpdate that adds observers cannot disturb the iteration.
    const auto current = observers_;
    for (const auto& w : current) {
        if (const auto alive = w.lock()) {
            (*alive)->imageUpdate(*this);
        }
    }
}
