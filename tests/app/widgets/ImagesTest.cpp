#include "Images.h"

#include "BundledPictures.h"
#include "Image.h"
#include "ImagePanel.h"
#include "MethodButtons.h"
#include "RvButton.h"
#include "ScratchFolder.h"
#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData(RAVOLA_DATA_DIR);

// The ten pictures with the file each is fetched from.
struct Fetched {
    const std::shared_ptr<Image>* image;
    const char16_t* file;
};
const Fetched kFetched[] = {
    {&Images::f1_buttonImg, u"Button1.gif"},   {&Images::f2_buttonImg, u"Button2.gif"},
    {&Images::f3_buttonImg, u"Button3.gif"},   {&Images::f4_buttonImg, u"Button6.gif"},
    {&Images::f5_buttonImg, u"Button5.gif"},   {&Images::ArrowDown_img, u"Arrow_up.gif"},
    {&Images::ArrowUp_img, u"Arrow_down.gif"}, {&Images::colorPal, u"color_pal.jpg"},
    {&Images::icon_img, u"RavolaIco.gif"},     {&Images::logo_img, u"ZutLogoAni.gif"},
};

// Runs Images::initImages with `folder` as the working directory and
// `carried` for the program's own pictures (none given: its real ones).
void initImagesIn(const fs::path& folder, Images::Carried carried = nullptr) {
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    if (carried == nullptr) {
        Images::initImages();
    } else {
        Images::initImages(carried);
    }
    fs::current_path(previous);
}

Size sizeOf(Image& image) {
    return {image.getWidth(nullptr), image.getHeight(nullptr)};
}

// The image as a panel of its own size shows it.
Snapshot shown(std::shared_ptr<Image> image) {
    const Size size = sizeOf(*image);
    RecordingWindow window;
    window.reshape(0, 0, size.width + 40, size.height + 60);
    auto& panel = window.add(std::make_unique<ImagePanel>(std::move(image)));
    panel.reshape(20, 40, size.width, size.height);
    window.show();
    return drive().grab(panel);
}

void expectSamePixels(const Snapshot& a, const Snapshot& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << what << " at " << x << "," << y;
        }
    }
}

TEST(BundledPictures, CarryEveryPictureOfTheDataFolderByteForByte) {
    std::set<std::u16string> files;
    for (const auto& entry : fs::directory_iterator(kData)) {
        const fs::path extension = entry.path().extension();
        if (extension != ".gif" && extension != ".jpg") {
            continue;
        }
        const std::u16string name = entry.path().filename().u16string();
        files.insert(name);
        const std::string bytes = ScratchFolder::read(entry.path());
        const auto carried = BundledPictures::find(name);
        EXPECT_EQ(std::string(carried.begin(), carried.end()), bytes)
            << entry.path().filename().string();
    }
    std::set<std::u16string> names;
    for (const BundledPictures::Entry& entry : BundledPictures::all()) {
        names.insert(std::u16string(entry.name));
    }
    EXPECT_EQ(names, files);
    // Every picture the program fetches is among them.
    for (const Fetched& fetched : kFetched) {
        EXPECT_TRUE(files.contains(fetched.file)) << fs::path(fetched.file).string();
    }
    EXPECT_TRUE(BundledPictures::find(u"ravola.ini").empty());
    EXPECT_TRUE(BundledPictures::find(u"button1.gif").empty());
}

TEST(Images, PicturesAreReadFromTheWorkingDirectory) {
    initImagesIn(kData);
    EXPECT_EQ(Images::colorPal->getWidth(nullptr), 175);
    EXPECT_EQ(Images::colorPal->getHeight(nullptr), 210);
    EXPECT_GT(Images::f5_buttonImg->getWidth(nullptr), 0);
    EXPECT_TRUE(Images::logo_img->isAnimated());
}

TEST(Images, MissingFilesGiveTheProgramsOwnPictures) {
    {
        const ScratchFolder empty("ravola-no-pictures");
        initImagesIn(empty.path());
    }
    for (const Fetched& fetched : kFetched) {
        const std::string what = fs::path(fetched.file).string();
        const std::shared_ptr<Image> image = *fetched.image;
        ASSERT_NE(image, nullptr) << what;
        const auto file = Image::fromFile((kData / fetched.file).u16string());
        EXPECT_EQ(sizeOf(*image), sizeOf(*file)) << what;
        ASSERT_GT(sizeOf(*image).width, 0) << what;
        EXPECT_EQ(image->isAnimated(), file->isAnimated()) << what;
        if (!image->isAnimated()) {
            expectSamePixels(shown(image), shown(file), what);
        }
    }
}

// What lies beside the program decides: a picture file wins over the
// program's own, a file that is no picture does not.
TEST(Images, APictureBesideTheProgramWinsADamagedOneDoesNot) {
    const ScratchFolder folder("ravola-own-pictures");
    // The user's own method picture: the up arrow (9 x 5) as Button1.gif.
    fs::copy_file(kData / "Arrow_up.gif", folder.path() / "Button1.gif");
    struct Damage {
        const char* file;
        std::string bytes;
    };
    const Damage damaged[] = {
        {"Button2.gif", ""},                          // empty
        {"Button3.gif", "GIF89a"},                    // cut after its signature
        {"color_pal.jpg", std::string(4096, '\x5A')}, // no picture at all
        {"RavolaIco.gif",
         ScratchFolder::read(kData / "RavolaIco.gif").substr(0, 13)}, // header only
    };
    for (const Damage& d : damaged) {
        ScratchFolder::write(folder.path() / d.file, d.bytes);
    }
    initImagesIn(folder.path());

    EXPECT_EQ(sizeOf(*Images::f1_buttonImg), (Size{9, 5}));
    expectSamePixels(shown(Images::f1_buttonImg),
                     shown(Image::fromFile((kData / "Arrow_up.gif").u16string())), "own");
    EXPECT_EQ(sizeOf(*Images::f2_buttonImg), (Size{20, 20}));
    EXPECT_EQ(sizeOf(*Images::f3_buttonImg), (Size{20, 20}));
    EXPECT_EQ(sizeOf(*Images::colorPal), (Size{175, 210}));
    EXPECT_EQ(sizeOf(*Images::icon_img), (Size{32, 32}));
    expectSamePixels(shown(Images::f2_buttonImg),
                     shown(Image::fromFile((kData / "Button2.gif").u16string())), "damaged");
}

// No file beside the program and no copy of its own: what a system that
// cannot decode the program's pictures meets.
std::span<const unsigned char> nothingCarried(std::u16string_view) {
    return {};
}

TEST(Images, TheKnownSizesAreThoseOfTheCarriedPictures) {
    for (const Fetched& fetched : kFetched) {
        const auto file = Image::fromFile((kData / fetched.file).u16string());
        EXPECT_EQ(Images::knownSize(fetched.file), sizeOf(*file))
            << fs::path(fetched.file).string();
    }
    EXPECT_EQ(Images::knownSize(u"ravola.ini"), (Size{-1, -1}));
}

TEST(Images, UnreadablePicturesKeepTheirSizesAndDrawNothing) {
    const ScratchFolder folder("ravola-unreadable-pictures");
    // One damaged file; the others are missing.
    ScratchFolder::write(folder.path() / "Button5.gif", "GIF89a");
    initImagesIn(folder.path(), &nothingCarried);
    for (const Fetched& fetched : kFetched) {
        const std::string what = fs::path(fetched.file).string();
        Image& image = **fetched.image;
        EXPECT_EQ(sizeOf(image), Images::knownSize(fetched.file)) << what;
        EXPECT_EQ(image.picture(), nullptr) << what;
    }

    // The method buttons as the windows build them: as large as with their
    // pictures.
    const std::u16string descriptions[] = {u"1", u"2", u"3", u"4", u"5"};
    RecordingWindow blank;
    const MethodButtons blankGroup(blank, descriptions, 1);
    initImagesIn(kData);
    RecordingWindow pictured;
    const MethodButtons picturedGroup(pictured, descriptions, 1);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(blankGroup.button(k).preferredSize(), picturedGroup.button(k).preferredSize())
            << k;
    }
    EXPECT_EQ(picturedGroup.button(1).preferredSize(), (Size{26, 26}));
    // The help's logo area keeps the logo's size.
    initImagesIn(folder.path(), &nothingCarried);
    EXPECT_EQ(ImagePanel(Images::logo_img).preferredSize(), (Size{64, 40}));
}

} // namespace
