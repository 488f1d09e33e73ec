#include "UserFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(UserFolder, LocateFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/ravola"},
        {nullptr, "/home/u", "/home/u/.local/share/ravola"},
        {"", "/home/u", "/home/u/.local/share/ravola"},
        {"relative/data", "/home/u", "/home/u/.local/share/ravola"}, // only absolute paths count
        {nullptr, nullptr, {}},
        {nullptr, "relative", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserFolder::locate(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

class UserFolderPrepare : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("ravola-userfolder-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        installed = root / "usr/share/ravola";
        folder = root / "home/.local/share/ravola";
        fs::create_directories(installed);
        write(installed / "Button1.gif", "new picture");
        write(installed / "color_pal.jpg", "palette");
        write(installed / "ravola.ini", "Módszer=2\n");
        write(installed / "README", "not a picture");
    }
    void TearDown() override { fs::remove_all(root); }

    static void write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root, installed, folder;
};

TEST_F(UserFolderPrepare, AFirstStartLinksThePicturesAndCopiesTheSettings) {
    std::string error;
    ASSERT_TRUE(UserFolder::prepare(folder, installed, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder / "Button1.gif"));
    EXPECT_EQ(read(folder / "Button1.gif"), "new picture");
    EXPECT_EQ(read(folder / "color_pal.jpg"), "palette");
    EXPECT_FALSE(fs::is_symlink(folder / "ravola.ini"));
    EXPECT_EQ(read(folder / "ravola.ini"), "Módszer=2\n");
    EXPECT_FALSE(fs::exists(folder / "README"));
    // An upgrade's new picture shows through the link.
    write(installed / "Button1.gif", "upgraded picture");
    EXPECT_EQ(read(folder / "Button1.gif"), "upgraded picture");
}

TEST_F(UserFolderPrepare, NothingThatIsThereIsReplaced) {
    fs::create_directories(folder);
    write(folder / "ravola.ini", "Módszer=5\n");
    write(folder / "Button1.gif", "the user's own picture");
    fs::create_symlink(root / "gone.jpg", folder / "color_pal.jpg"); // dangling
    std::string error;
    ASSERT_TRUE(UserFolder::prepare(folder, installed, &error)) << error;
    EXPECT_EQ(read(folder / "ravola.ini"), "Módszer=5\n");
    EXPECT_EQ(read(folder / "Button1.gif"), "the user's own picture");
    EXPECT_EQ(fs::read_symlink(folder / "color_pal.jpg"), root / "gone.jpg");
    // A second start changes nothing either.
    ASSERT_TRUE(UserFolder::prepare(folder, installed, &error)) << error;
    EXPECT_EQ(read(folder / "ravola.ini"), "Módszer=5\n");
}

TEST_F(UserFolderPrepare, AFolderThatCannotBeMadeIsReported) {
    fs::create_directories(folder.parent_path());
    write(folder, "a file where the folder belongs");
    std::string error;
    EXPECT_FALSE(UserFolder::prepare(folder, installed, &error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_EQ(read(folder), "a file where the folder belongs");
}

} // namespace
