/*
 * Checks images from Toolkit::getImage read by a name relative to the working directory: a missing
 * file has size -1 and paints nothing, a JPEG reports its pixel size, and an animated GIF repaints
 * the canvases drawing it and rests once its observers are gone. Each test makes a temporary
 * folder, writes its file there, switches into it with InDirectory and reads the image by bare
 * name. Canvases placed in a shown Window draw the image, passing themselves as its observer.
 */
#include "Image.h"
#include "QtPeerCore.h"
#include "Canvas.h"
#include "Graphics.h"
#include "ImageObserver.h"
#include "Toolkit.h"
#include "Window.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Picture's background in the missing-file test; the grab compares each pixel's colour with this.
constexpr Color white{255, 255, 255};

// Draws its image at (2, 2).
class Picture final : public Canvas {
public:
    explicit Picture(std::shared_ptr<Image> image) : image_(std::move(image)) {}
    // Passes itself as the observer, the role CountingPicture below relies on for its repaints at
    // each frame.
    void paint(Graphics& g) override { g.drawImage(image_, 2, 2, this); }

private:
    std::shared_ptr<Image> image_;
};

// Runs with `dir` as the working directory.
class InDirectory final {
public:
    // Saves the current directory before changing it. Declared after the QTemporaryDir in each
    // test, it is destroyed first, so the working directory is restored before the folder is
    // removed.
    explicit InDirectory(const QString& dir) : previous_(QDir::currentPath()) {
        QDir::setCurrent(dir);
    }
    ~InDirectory() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

TEST(ImageTest, AMissingFileHasNoSizeAndDrawsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const InDirectory in(dir.path());
    auto image = Toolkit::getImage(u"Missing.gif");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(nullptr), -1);
    EXPECT_EQ(image->getHeight(nullptr), -1);

    Window window;
    // The window leaves 4 pixels around the 20 x 20 picture placed at (4, 23): 4 + 20 + 4 = 28
    // wide, 23 + 20 + 4 = 47 high.
    window.reshape(0, 0, 28, 47);
    auto& picture = window.add(std::make_unique<Picture>(image));
    picture.setBackground(white);
    picture.reshape(4, 23, 20, 20);
    window.show();
    const QImage pixels = QtPeerCore::widgetOf(picture)->grab().toImage();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // The mask drops the alpha byte, so only the colour must be white; any pixel of an
            // image drawn at (2, 2) would break this.
            ASSERT_EQ(pixels.pixel(x, y) & 0xFFFFFF, 0xFFFFFFU) << x << "," << y;
        }
    }
}

TEST(ImageTest, AJpegIsReadRelativeToTheWorkingDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Saved as JPEG into the temporary folder before switching into it; only the size is checked,
    // since JPEG may alter pixel colours.
    QImage source(6, 4, QImage::Format_RGB32);
    source.fill(Qt::black);
    ASSERT_TRUE(source.save(dir.filePath(QStringLiteral("pic.jpg")), "JPEG"));
    const InDirectory in(dir.path());

    auto image = Toolkit::getImage(u"pic.jpg");

    EXPECT_EQ(image->getWidth(nullptr), 6);
    EXPECT_EQ(image->getHeight(nullptr), 4);
}

// A 1 x 1 GIF of two frames, black then white, 10 ms each, looping.
QByteArray twoFrameGif() {
    static const unsigned char bytes[] = {
        'G',  'I',  'F',  '8',  '9', 'a',  1,    0,   1,   0,   0x80, 0,   0, // screen, 2 colours
        0,    0,    0,    255,  255, 255,                                     // black, white
        0x21, 0xFF, 11,   'N',  'E', 'T',  'S',  'C', 'A', 'P', 'E',  '2', '.', '0',
        3,    1,    0,    0,    0,   0x21, 0xF9, 4,   0,   1,   0,    0,   0, // 10 ms
        0x2C, 0,    0,    0,    0,   1,    0,    1,   0,   0,                 // frame 1
        2,    2,    0x44, 0x01, 0,                                            // colour 0
        0x21, 0xF9, 4,    0,    1,   0,    0,    0,                           // 10 ms
        0x2C, 0,    0,    0,    0,   1,    0,    1,   0,   0,                 // frame 2
        2,    2,    0x4C, 0x01, 0,                                            // colour 1
        0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Counts its paints.
class CountingPicture final : public Canvas {
public:
    explicit CountingPicture(std::shared_ptr<Image> image) : image_(std::move(image)) {}
    void paint(Graphics& g) override {
        // Counted before drawing, so every paint call counts even if drawImage draws nothing.
        ++paints;
        g.drawImage(image_, 0, 0, this);
    }
    int paints = 0;

private:
    std::shared_ptr<Image> image_;
};

TEST(ImageTest, AnAnimatedGifRepaintsItsObserversAtEachFrame) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("anim.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(twoFrameGif());
    file.close();
    const InDirectory in(dir.path());

    auto image = Toolkit::getImage(u"anim.gif");
    ASSERT_TRUE(image->isAnimated());
    Window window;
    window.reshape(0, 0, 18, 37);
    auto& picture = window.add(std::make_unique<CountingPicture>(image));
    picture.reshape(4, 23, 10, 10);
    // Asked with the canvas as observer; the expected 1 x 1 matches the GIF's single pixel.
    EXPECT_EQ(image->getWidth(&picture), 1);
    EXPECT_EQ(image->getHeight(&picture), 1);
    window.show();

    // Wait (without judging how long it takes) for several frames.
    QDeadlineTimer patience(10000);
    // Four paints mean repaints after the first one, across frames; the 10 s deadline only guards
    // against hanging, and the check after the loop decides.
    while (picture.paints < 4 && !patience.hasExpired()) {
        QTest::qWait(5);
    }
    EXPECT_GE(picture.paints, 4);
}

// Told of each frame, and counting them.
class FrameCounter final : public ImageObserver {
public:
    void imageUpdate(Image& /*image*/) override { ++frames; }
    int frames = 0;
};

TEST(ImageTest, AnAnimationRestsWhileNobodyObservesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("anim.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(twoFrameGif());
    file.close();
    const InDirectory in(dir.path());
    auto image = Toolkit::getImage(u"anim.gif");
    // Waits (without judging how long it takes) until `done` holds.
    const auto waitUntil = [](const std::function<bool()>& done) {
        QDeadlineTimer patience(10000);
        while (!done() && !patience.hasExpired()) {
            QTest::qWait(5);
        }
        // Asks once more after the loop, so a condition met right at the deadline still counts.
        return done();
    };
    // Two rounds: the second shows that adding an observer to a rested animation sets it playing
    // again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto counter = std::make_unique<FrameCounter>();
        image->addObserver(counter.get());
        EXPECT_TRUE(image->isPlaying());
        EXPECT_TRUE(waitUntil([&] { return counter->frames >= 2; }));
        // Its only observer gone (a closed help window), the movie stops at
        // its next frame rather than running on for the rest of the program.
        counter.reset();
        EXPECT_TRUE(waitUntil([&] { return !image->isPlaying(); }));
    }
}

} // namespace
