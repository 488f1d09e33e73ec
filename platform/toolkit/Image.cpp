#include "Image.h"

#include "ImageObserver.h"

#include <QImageReader>
#include <QMovie>
#include <QObject>
#include <QString>

#include <algorithm>

std::shared_ptr<Image> Image::fromFile(const std::u16string& fileName) {
    std::shared_ptr<Image> image(new Image());
    const QString name = QString::fromStdU16String(fileName);
    QImageReader reader(name);
    if (reader.supportsAnimation() && reader.imageCount() > 1) {
        image->movie_ = new QMovie(name);
        if (image->movie_->isValid()) {
            Image* self = image.get();
            QObject::connect(image->movie_, &QMovie::frameChanged, image->movie_,
                             [self](int) { self->frameChanged(); });
            image->movie_->jumpToFrame(0);
            image->frame_ = image->movie_->currentImage();
            image->movie_->start();
            return image;
        }
        delete image->movie_;
        image->movie_ = nullptr;
    }
    QImageReader still(name);
    QImage pixels;
    if (still.read(&pixels)) {
        image->frame_ = pixels;
    }
    return image;
}

std::shared_ptr<Image> Image::fromQImage(const QImage& pixels) {
    std::shared_ptr<Image> image(new Image());
    image->frame_ = pixels;
    return image;
}

Image::~Image() {
    delete movie_;
}

int Image::getWidth(ImageObserver* observer) {
    addObserver(observer);
    return frame_.isNull() ? -1 : frame_.width();
}

int Image::getHeight(ImageObserver* observer) {
    addObserver(observer);
    return frame_.isNull() ? -1 : frame_.height();
}

void Image::addObserver(ImageObserver* observer) {
    if (observer == nullptr || movie_ == nullptr) {
        return; // a still image never changes, so nobody needs telling
    }
    std::erase_if(observers_, [](const auto& w) { return w.expired(); });
    const auto token = observer->observerToken();
    const auto known = std::any_of(observers_.begin(), observers_.end(), [&](const auto& w) {
        return !w.owner_before(token) && !token.owner_before(w);
    });
    if (!known) {
        observers_.push_back(token);
    }
}

void Image::frameChanged() {
    frame_ = movie_->currentImage();
    std::erase_if(observers_, [](const auto& w) { return w.expired(); });
    const auto current = observers_;
    for (const auto& w : current) {
        if (const auto alive = w.lock()) {
            (*alive)->imageUpdate(*this);
        }
    }
}
