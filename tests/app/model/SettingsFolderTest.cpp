#include "SettingsFolder.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A copy is installed when its data folder is at the given path from the
// folder of its executable; an installed copy's settings are in the user's
// folder, a build-tree copy's in the working directory.
TEST(SettingsFolder, AnInstalledCopyKeepsItsSettingsInTheUsersFolder) {
    const ScratchFolder scratch("ravola-settings-folder");
    const fs::path root = scratch.path();
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share" / "ravola");
    fs::create_directories(root / "build");
    const fs::path installed = root / "usr" / "bin" / "ravola-render";
    const fs::path built = root / "build" / "ravola-render";
    ScratchFolder::write(installed, "");
    ScratchFolder::write(built, "");

    const SettingsFolder::Place place =
        SettingsFolder::locate(installed, "../share/ravola", "/xdg", "/home/u");
    EXPECT_EQ(place.installedData, fs::canonical(root / "usr" / "share" / "ravola"));
    EXPECT_EQ(place.folder, fs::path("/xdg/ravola"));
    EXPECT_EQ(place.problem, "");
    EXPECT_EQ(SettingsFolder::locate(installed, "../share/ravola", "relative", "/home/u").folder,
              fs::path("/home/u/.local/share/ravola"));
    const SettingsFolder::Place lost =
        SettingsFolder::locate(installed, "../share/ravola", nullptr, nullptr);
    EXPECT_TRUE(lost.folder.empty());
    EXPECT_EQ(lost.problem, "HOME is not set");
    EXPECT_EQ(SettingsFolder::locate(installed, "../share/ravola", nullptr, "home/u").problem,
              "HOME is not an absolute path: home/u");

    for (const SettingsFolder::Place& buildTree :
         {SettingsFolder::locate(built, "../share/ravola", "/xdg", "/home/u"),
          SettingsFolder::locate(fs::path(), "../share/ravola", "/xdg", "/home/u")}) {
        EXPECT_TRUE(buildTree.installedData.empty());
        EXPECT_TRUE(buildTree.folder.empty());
        EXPECT_EQ(buildTree.problem, "");
    }
    // A file where the data folder would be is no data folder.
    ScratchFolder::write(root / "build" / "share", "");
    EXPECT_TRUE(SettingsFolder::installedData(built, "share").empty());
}

} // namespace
