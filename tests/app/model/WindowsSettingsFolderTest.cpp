#include "WindowsSettingsFolder.h"
#include "ScratchFolder.h"
#include "UserFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Standard library only: built for Linux and for Windows (run under Wine).
class WindowsSettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "Program Files" / "Ravola");
        fs::create_directories(root / "unpacked");
    }

    static void write(const fs::path& file, const std::string& text) {
        ScratchFolder::write(file, text);
    }
    static std::string read(const fs::path& file) { return ScratchFolder::read(file); }

    ScratchFolder scratch{"ravola-windows-settings"};
    const fs::path root = scratch.path();
};

// The marker beside the executable decides; %APPDATA% names the folder of
// an installed copy, which without a usable %APPDATA% has none (and says
// why); an unpacked copy works in its own folder whatever %APPDATA% says.
TEST_F(WindowsSettingsFolderTest, TheMarkerBesideTheProgramDecides) {
    const fs::path installedExe = root / "Program Files" / "Ravola" / "ravola.exe";
    const fs::path unpackedExe = root / "unpacked" / "ravola.exe";
    write(root / "Program Files" / "Ravola" / WindowsSettingsFolder::MARKER, "");
    // A folder named as the marker is no marker.
    fs::create_directories(root / "unpacked" / WindowsSettingsFolder::MARKER);
    const fs::path appData = root / "AppData" / "Roaming";

    struct Case {
        const char* name;
        fs::path executable;
        fs::path appData;
        fs::path installedData;
        fs::path folder;
        std::string problem;
    };
    const Case cases[] = {
        {"installed", installedExe, appData, installedExe.parent_path(), appData / "Ravola", ""},
        {"installed, no APPDATA",
         installedExe,
         {},
         installedExe.parent_path(),
         {},
         "APPDATA is not set"},
        {"installed, relative APPDATA",
         installedExe,
         "AppData",
         installedExe.parent_path(),
         {},
         "APPDATA is not an absolute path: AppData"},
        {"unpacked", unpackedExe, appData, {}, unpackedExe.parent_path(), ""},
        {"unpacked, no APPDATA", unpackedExe, {}, {}, unpackedExe.parent_path(), ""},
        {"unknown executable", {}, appData, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsFolder::Place place = WindowsSettingsFolder::locate(c.executable, c.appData);
        EXPECT_EQ(place.installedData, c.installedData);
        EXPECT_EQ(place.folder, c.folder);
        EXPECT_EQ(place.problem, c.problem);
        const SettingsProblem none{SettingsProblem::Kind::NoAppData, {}, c.problem};
        EXPECT_EQ(place.noFolder, c.problem.empty() ? SettingsProblem{} : none);
    }
}

// The first start of an installed copy copies the pictures and the
// starting settings into its folder; later starts, and an upgrade whose
// pictures or settings differ, replace nothing that is there, and copy
// only what is missing.
TEST_F(WindowsSettingsFolderTest, AnInstalledCopyFillsItsFolderWithoutReplacing) {
    const fs::path installed = root / "Program Files" / "Ravola";
    write(installed / "ravola.exe", "program");
    write(installed / WindowsSettingsFolder::MARKER, "");
    write(installed / "Button1.gif", "picture");
    write(installed / "color_pal.jpg", "palette");
    write(installed / "ravola.ini", "Módszer=2\r\n");
    const fs::path folder = root / "AppData" / "Roaming" / "Ravola";

    std::string error;
    ASSERT_TRUE(UserFolder::prepare(folder, installed, &error, nullptr, UserFolder::Pictures::Copy))
        << error;
    EXPECT_FALSE(fs::is_symlink(folder / "Button1.gif"));
    EXPECT_EQ(read(folder / "Button1.gif"), "picture");
    EXPECT_EQ(read(folder / "color_pal.jpg"), "palette");
    EXPECT_EQ(read(folder / "ravola.ini"), "Módszer=2\r\n");
    for (const char* left : {"ravola.exe", WindowsSettingsFolder::MARKER}) {
        EXPECT_FALSE(fs::exists(folder / left)) << left;
    }

    write(folder / "ravola.ini", "Módszer=5\n");
    fs::remove(folder / "color_pal.jpg");
    write(installed / "Button1.gif", "upgraded picture");
    write(installed / "ravola.ini", "Módszer=3\r\n");
    ASSERT_TRUE(UserFolder::prepare(folder, installed, &error, nullptr, UserFolder::Pictures::Copy))
        << error;
    EXPECT_EQ(read(folder / "ravola.ini"), "Módszer=5\n");
    EXPECT_EQ(read(folder / "Button1.gif"), "picture");
    EXPECT_EQ(read(folder / "color_pal.jpg"), "palette");
}

// A file where the folder belongs is named, as on Linux.
TEST_F(WindowsSettingsFolderTest, AFileInTheFoldersWayIsNamed) {
    const fs::path installed = root / "Program Files" / "Ravola";
    write(installed / "Button1.gif", "picture");
    fs::create_directories(root / "AppData");
    write(root / "AppData" / "Roaming", "a file where the folder belongs");
    std::string error;
    SettingsProblem problem;
    EXPECT_FALSE(UserFolder::prepare(root / "AppData" / "Roaming" / "Ravola", installed, &error,
                                     &problem, UserFolder::Pictures::Copy));
    EXPECT_EQ(problem.kind, SettingsProblem::Kind::InTheWay);
    EXPECT_EQ(problem.path, root / "AppData" / "Roaming");
    EXPECT_EQ(problem.entry, SettingsProblem::Entry::File);
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
}

} // namespace
