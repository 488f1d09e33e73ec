// What saving ravola.ini does on Windows beyond what PreferencesFileTest
// checks on every system, through the real file operations
// (WindowsSettingsDisk): leftovers of interrupted saves go unless a save
// holds them open, saves at once never fail, a kept file is a second link,
// an open file is waited for and then not replaced.
#include "PreferencesFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WindowsSettingsDiskTest : public ::testing::Test {
protected:
    static void write(const fs::path& path, const std::string& bytes) {
        ScratchFolder::write(path, bytes);
    }
    static std::string read(const fs::path& path) { return ScratchFolder::read(path); }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }
    ScratchFolder scratch{"ravola-win32"};
    const fs::path dir = scratch.path();
    const fs::path file = dir / "ravola.ini";
};

TEST_F(WindowsSettingsDiskTest, LeftoversGoUnlessASaveHoldsThemOpen) {
    struct Case {
        const char* name;
        bool folder;
        bool held; // open as a save holds its file
        bool kept;
    };
    const Case cases[] = {
        {"ravola.ini.tmp-42", false, false, false}, {"ravola.ini.tmp-7", false, true, true},
        {"ravola.ini.tmp-", false, false, true},    {"ravola.ini.tmp-4x", false, false, true},
        {"other.ini.tmp-1", false, false, true},    {"ravola.ini.tmp-9", true, false, true},
    };
    std::vector<HANDLE> held;
    for (const Case& c : cases) {
        if (c.folder) {
            fs::create_directory(dir / c.name);
        } else {
            write(dir / c.name, "left");
        }
        if (c.held) {
            const HANDLE handle = CreateFileW((dir / c.name).c_str(), GENERIC_WRITE | DELETE,
                                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(handle, INVALID_HANDLE_VALUE);
            held.push_back(handle);
        }
    }
    std::string error;
    ASSERT_TRUE(PreferencesFile::save(file, RavolaSettings{}, &error)) << error;
    for (HANDLE handle : held) {
        CloseHandle(handle);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(dir / c.name), c.kept) << c.name;
    }
    EXPECT_EQ(read(file), PreferencesFile::serialize(RavolaSettings{}));
}

TEST_F(WindowsSettingsDiskTest, SavesAtOnceNeverFailAndLeaveNothingBehind) {
    // Four threads saving at once: each has its own handles, so each sees
    // the others' files as another program's.
    std::atomic<int> failed{0};
    std::vector<std::thread> savers;
    for (int t = 0; t < 4; ++t) {
        savers.emplace_back([&, t] {
            RavolaSettings s;
            s.rendMode = t;
            for (int round = 0; round < 40; ++round) {
                std::string error;
                if (!PreferencesFile::save(file, s, &error)) {
                    ++failed;
                    ADD_FAILURE() << error;
                }
            }
        });
    }
    for (std::thread& saver : savers) {
        saver.join();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(names(), std::set<std::string>{"ravola.ini"});
    RavolaSettings loaded;
    EXPECT_EQ(PreferencesFile::load(file, loaded), PreferencesFile::LoadStatus::Loaded);
    EXPECT_GE(loaded.rendMode, 0);
    EXPECT_LE(loaded.rendMode, 3);
}

TEST_F(WindowsSettingsDiskTest, AFileThatWasNotReadIsKeptAsASecondLink) {
    const std::string big = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, 'x');
    write(file, big);
    const HANDLE before = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(before, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION original{};
    ASSERT_TRUE(GetFileInformationByHandle(before, &original));
    CloseHandle(before);

    std::string error;
    ASSERT_TRUE(PreferencesFile::save(file, RavolaSettings{}, &error)) << error;
    const HANDLE kept = CreateFileW((dir / "ravola.ini.bak").c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(kept, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION backup{};
    ASSERT_TRUE(GetFileInformationByHandle(kept, &backup));
    CloseHandle(kept);
    EXPECT_EQ(backup.nFileIndexLow, original.nFileIndexLow);
    EXPECT_EQ(backup.nFileIndexHigh, original.nFileIndexHigh);
    EXPECT_EQ(read(dir / "ravola.ini.bak"), big);
    EXPECT_EQ(read(file), PreferencesFile::serialize(RavolaSettings{}));
}

TEST_F(WindowsSettingsDiskTest, AFileThatAnEditorHoldsOpenIsReadButNotReplaced) {
    // An editor that keeps the file open (shared for reading and deletion)
    // does not stop the start from reading it. Windows replaces no open
    // file: the save fails, names the file and leaves it and the folder as
    // they were; once the editor has closed it, the save works.
    write(file, "Prefix=open\r\n");
    const HANDLE editor =
        CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    RavolaSettings s;
    std::string error;
    EXPECT_EQ(PreferencesFile::load(file, s, &error), PreferencesFile::LoadStatus::Loaded) << error;
    EXPECT_EQ(s.prefix, u"open");
    s.prefix = u"saved";
    SettingsProblem problem;
    EXPECT_FALSE(PreferencesFile::save(file, s, &error, &problem));
    EXPECT_EQ(error.rfind("cannot replace " + file.string() + ": ", 0), 0u) << error;
    EXPECT_EQ(problem.kind, SettingsProblem::Kind::NoPermission);
    EXPECT_EQ(problem.path.filename(), "ravola.ini");
    CloseHandle(editor);
    EXPECT_EQ(read(file), "Prefix=open\r\n");
    EXPECT_EQ(names(), std::set<std::string>{"ravola.ini"});
    EXPECT_TRUE(PreferencesFile::save(file, s, &error)) << error;
    EXPECT_EQ(read(file), PreferencesFile::serialize(s));
}

} // namespace
