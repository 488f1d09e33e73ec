#include "QtPicture.h"

#include <QImageReader>
#include <QMovie>
#include <QObject>
#include <QString>

QtPicture::QtPicture(const std::filesystem::path& file) {
    const QString name = QString::fromStdU16String(file.u16string());
    QImageReader reader(name);
    if (reader.supportsAnimation() && reader.imageCount() > 1) {
        movie_ = std::make_unique<QMovie>(name);
        if (movie_->isValid()) {
            QObject::connect(movie_.get(), &QMovie::frameChanged, movie_.get(), [this](int) {
                frame_ = movie_->currentImage();
                if (handler_) {
                    handler_();
                }
            });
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
