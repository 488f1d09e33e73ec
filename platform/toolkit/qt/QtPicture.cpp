/*
 * Loads an image from a file or from copied bytes, first probing for several frames. An animation
 * that QMovie can read plays at once, updating frame_ and calling the onFrame handler on every
 * frame change; otherwise the first image is read as a still, and any failure leaves frame_ null.
 */
#include "QtPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <QObject>
#include <QString>

namespace {

bool isAnimation(QImageReader& reader) {
    return reader.supportsAnimation() && reader.imageCount() > 1;
}

QImage readStill(QImageReader& reader) {
    QImage pixels;
    return reader.read(&pixels) ? pixels : QImage();
}

} // namespace

QtPicture::QtPicture(const std::filesystem::path& file) {
    const QString name = QString::fromStdU16String(file.u16string());
    QImageReader reader(name);
    if (isAnimation(reader) && play(std::make_unique<QMovie>(name))) {
        return;
    }
    // A new reader starts from the beginning of the file, whatever the probe has read.
    QImageReader still(name);
    frame_ = readStill(still);
}

QtPicture::QtPicture(std::span<const unsigned char> bytes)
    : bytes_(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) {
    QBuffer probe(&bytes_);
    probe.open(QIODevice::ReadOnly);
    QImageReader reader(&probe);
    if (isAnimation(reader)) {
        // The movie reads from source_ over bytes_ for as long as it plays, so both are members
        // rather than locals like the probe.
        source_ = std::make_unique<QBuffer>(&bytes_);
        source_->open(QIODevice::ReadOnly);
        if (play(std::make_unique<QMovie>(source_.get()))) {
            return;
        }
        // Unreadable as a movie: the buffer is dropped and the bytes are read as a still image.
        source_.reset();
    }
    QBuffer stillSource(&bytes_);
    stillSource.open(QIODevice::ReadOnly);
    QImageReader still(&stillSource);
    frame_ = readStill(still);
}

bool QtPicture::play(std::unique_ptr<QMovie> movie) {
    if (!movie->isValid()) {
        return false;
    }
    movie_ = std::move(movie);
    QObject::connect(movie_.get(), &QMovie::frameChanged, movie_.get(), [this](int) {
        frame_ = movie_->currentImage();
        if (handler_) {
            handler_();
        }
    });
    // Showing frame 0 before start gives the picture its size and pixels at once, before the first
    // frameChanged.
    movie_->jumpToFrame(0);
    frame_ = movie_->currentImage();
    movie_->start();
    return true;
}

QtPicture::QtPicture(QImage pixels) : frame_(std::move(pixels)) {}

QtPicture::~QtPicture() = default;

bool QtPicture::isPlaying() const {
    return movie_ != nullptr && movie_->state() == QMovie::Running;
}

void QtPicture::setPaused(bool paused) {
    if (movie_ == nullptr) {
        return;
    }
    if (paused) {
        movie_->setPaused(true);
    } else if (movie_->state() == QMovie::Paused) {
        movie_->setPaused(false);
    }
}
