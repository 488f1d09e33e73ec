#include "Images.h"

#include "BundledPictures.h"
#include "Image.h"
#include "ImagePanel.h"
#include "ScratchFolder.h"
#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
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

// Runs Images::initImages with `folder` as the working directory.
void initImagesIn(const fs::path& folder) {
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    Images::initImages();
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

} // namespace
