#include "Image.h"

#include "ImageObserver.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QObject>
#include <QString>

#include <algorithm>

std::shared_ptr<Image> Image::fromFile(const std::u16string& fileName) {
    std::shared_ptr<Image> image(new Image());
    // Resolved now, so a later change of directory does not matter.
    image->fileName_ =
        QFileInfo(QString::fromStdU16String(fileName)).absoluteFilePath().toStdU16String();
    image->loaded_ = false;
    return image;
}

void Image::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const QString name = QString::fromStdU16String(fileName_);
    QImageReader reader(name);
    if (reader.supportsAnimation() && reader.imageCount() > 1) {
        movie_ = std::make_unique<QMovie>(name);
        if (movie_->isValid()) {
            QObject::connect(movie_.get(), &QMovie::frameChanged, movie_.get(),
                             [this](int) { frameChanged(); });
            movie_->jumpToFrame(0);
            frame_ = movie_->currentImage();
            movie_->start();
            return;
        }
        movie_.reset();
    }
    QImageReader still(name);
    QImage pixels;
    if (still.read(&pixels)) {
        frame_ = pixels;
    }
}

std::shared_ptr<Image> Image::fromQImage(const QImage& pixels) {
    std::shared_ptr<Image> image(new Image());
    image->frame_ = pixels;
    return image;
}

Image::~Image() = default;

const QImage& Image::currentFrame() {
    load();
    return frame_;
}

bool Image::isAnimated() {
    load();
    return movie_ != nullptr;
}

int Image::getWidth(ImageObserver* observer) {
    load();
    addObserver(observer);
    return frame_.isNull() ? -1 : frame_.width();
}

int Image::getHeight(ImageObserver* observer) {
    load();
    addObserver(observer);
    return frame_.isNull() ? -1 : frame_.height();
}

void Image::addObserver(ImageObserver* observer) {
    load();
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
    if (movie_->state() == QMovie::Paused) {
        movie_->setPaused(false);
    }
}

bool Image::isPlaying() const {
    return movie_ != nullptr && movie_->state() == QMovie::Running;
}

void Image::frameChanged() {
    frame_ = movie_->currentImage();
    std::erase_if(observers_, [](const auto& w) { return w.expired(); });
    if (observers_.empty()) {
        // Nobody shows the animation: its timer rests until someone asks.
        movie_->setPaused(true);
        return;
    }
    const auto current = observers_;
    for (const auto& w : current) {
        if (const auto alive = w.lock()) {
            (*alive)->imageUpdate(*this);
        }
    }
}
