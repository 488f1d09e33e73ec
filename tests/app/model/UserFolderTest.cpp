/*
 * Tests how the per-user data folder is found and filled. UserFolder::locate picks the folder from
 * XDG_DATA_HOME when it is absolute, otherwise from HOME plus .local/share. When neither gives a
 * folder, it returns a reason and a NoHome problem. UserFolder::prepare creates the folder and
 * links the installed .gif and .jpg pictures into it, copies ravola.ini, and leaves README out. It
 * replaces nothing already present. Obstacles and missing permissions are reported both as a
 * string and as a SettingsProblem. Each fixture test starts from a fresh scratch tree whose
 * installed folder SetUp fills before the test body runs.
 */
#include "UserFolder.h"
#include "ScratchFolder.h"
#include "UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// One answer: the folder, or the real reason there is none.
TEST(UserFolder, LocateFollowsTheBaseDirectoryRules) {
    // A null pointer stands for an unset variable; an empty whyNone means a folder was found.
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path folder;
        std::string whyNone;
    };
    // A relative XDG_DATA_HOME is ignored and falls back to HOME. With HOME unset, that fallback
    // fails with "HOME is not set".
    const Case cases[] = {
        {"/data", "/home/u", "/data/ravola", ""},
        {"/data", nullptr, "/data/ravola", ""},
        {nullptr, "/home/u", "/home/u/.local/share/ravola", ""},
        {"", "/home/u", "/home/u/.local/share/ravola", ""},
        {"relative/data", "/home/u", "/home/u/.local/share/ravola",
         ""}, // only absolute paths count
        {nullptr, nullptr, {}, "HOME is not set"},
        {"relative/data", nullptr, {}, "HOME is not set"},
        {nullptr, "", {}, "HOME is empty"},
        {nullptr, "home/u", {}, "HOME is not an absolute path: home/u"},
    };
    for (const Case& c : cases) {
        // Null pointers are replaced by "(unset)" because building a std::string from a null char
        // pointer is undefined behaviour.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        const UserFolder::Location location = UserFolder::locate(c.xdgDataHome, c.home);
        EXPECT_EQ(location.folder, c.folder);
        EXPECT_EQ(location.whyNone, c.whyNone);
        // The same for the user: no folder is known, for the reason given.
        const SettingsProblem none{SettingsProblem::Kind::NoHome, {}, c.whyNone};
        // On success the problem must equal a default SettingsProblem. On failure it must be
        // NoHome with an empty path and the reason as its detail.
        EXPECT_EQ(location.problem, c.whyNone.empty() ? SettingsProblem{} : none);
    }
}

// scratch is declared before root, and root before installed and folder, because each member's
// initializer uses the one before it.
class UserFolderPrepare : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts two pictures, a settings file and a README in the installed folder. The user folder
        // itself is not created here.
        fs::create_directories(installed);
        write(installed / "Button1.gif", "new picture");
        write(installed / "color_pal.jpg", "palette");
        write(installed / "ravola.ini", "Módszer=2\n");
        write(installed / "README", "not a picture");
    }
    static void write(const fs::path& file, const std::string& text) {
        ScratchFolder::write(file, text);
    }
    static std::string read(const fs::path& file) { return ScratchFolder::read(file); }

    ScratchFolder scratch{"ravola-userfolder"};
    const fs::path root = scratch.path();
    const fs::path installed = root / "usr/share/ravola";
    const fs::path folder = root / "home/.local/share/ravola";
};

TEST_F(UserFolderPrepare, AFirstStartLinksThePicturesAndCopiesTheSettings) {
    std::string error;
    ASSERT_TRUE(UserFolder::prepare(folder, installed, &error)) << error;
    // Pictures become symlinks, while ravola.ini is a regular file with the installed content.
    EXPECT_TRUE(fs::is_symlink(folder / "Button1.gif"));
    EXPECT_EQ(read(folder / "Button1.gif"), "new picture");
    EXPECT_EQ(read(folder / "color_pal.jpg"), "palette");
    EXPECT_FALSE(fs::is_symlink(folder / "ravola.ini"));
    EXPECT_EQ(read(folder / "ravola.ini"), "Módszer=2\n");
    EXPECT_FALSE(fs::exists(folder / "README"));
    // An upgrade's new picture shows through the link.
    write(installed / "Button1.gif", "upgraded picture");
    // Reading the link returns the installed file's current content, so the link itself never
    // needs updating.
    EXPECT_EQ(read(folder / "Button1.gif"), "upgraded picture");
}

TEST_F(UserFolderPrepare, NothingThatIsThereIsReplaced) {
    fs::create_directories(folder);
    write(folder / "ravola.ini", "Módszer=5\n");
    write(folder / "Button1.gif", "the user's own picture");
    // This link's target name differs from color_pal.jpg, so the repointing of old-install links
    // does not apply to it, and it must survive as it is.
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

// A regular file sits where the folder should be: prepare fails, names the folder, and leaves the
// file's content intact.
TEST_F(UserFolderPrepare, AFolderThatCannotBeMadeIsReported) {
    fs::create_directories(folder.parent_path());
    write(folder, "a file where the folder belongs");
    std::string error;
    EXPECT_FALSE(UserFolder::prepare(folder, installed, &error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_EQ(read(folder), "a file where the folder belongs");
}

TEST_F(UserFolderPrepare, WhatStandsInTheWayIsNamed) {
    // Each obstacle is made, the folder refused with the right reason, and
    // the obstacle left as it was.
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::path culprit;
        std::string reason;
        SettingsProblem::Entry entry; // what the user is told is in the way
        std::string detail;
    };
    // Three parent_path steps up from folder is root/home, so two steps up is root/home/.local,
    // the obstacle in the last case.
    const fs::path local = folder.parent_path().parent_path(); // home/.local
    const Case cases[] = {
        {"a file", [&] { write(folder, "mine"); }, folder, " is not a folder",
         SettingsProblem::Entry::File, "not a folder"},
        {"a link to nothing", [&] { fs::create_symlink(root / "gone", folder); }, folder,
         " is a link to " + (root / "gone").string() + ", which does not exist",
         SettingsProblem::Entry::DanglingLink,
         "a link to " + (root / "gone").string() + ", which does not exist"},
        {"a link to a file",
         [&] {
             write(root / "file", "mine");
             fs::create_symlink(root / "file", folder);
         },
         folder, " is not a folder", SettingsProblem::Entry::File, "not a folder"},
        {"a file above it", [&] { write(local, "mine"); }, local, " is not a folder",
         SettingsProblem::Entry::File, "not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the tree from root/home, leaving only root/home, and adds
        // .local/share only when the obstacle sits at folder itself. For the last case .local must
        // be absent so the file can take its place.
        fs::remove_all(root / "home");
        fs::remove_all(root / "file");
        fs::create_directories(folder.parent_path().parent_path().parent_path());
        if (c.culprit == folder) {
            fs::create_directories(folder.parent_path());
        }
        c.make();
        // symlink_status records a link as a link rather than as its target's type, so the final
        // check also catches a link being replaced.
        const fs::file_type before = fs::symlink_status(c.culprit).type();
        std::string error;
        SettingsProblem problem;
        EXPECT_FALSE(UserFolder::prepare(folder, installed, &error, &problem));
        // The message has the form "cannot make <folder>: <culprit><reason>". A link to a file is
        // reported like a plain file, while a dangling link names its missing target.
        EXPECT_EQ(error, "cannot make " + folder.string() + ": " + c.culprit.string() + c.reason);
        EXPECT_EQ(problem,
                  (SettingsProblem{SettingsProblem::Kind::InTheWay, c.culprit, c.detail, c.entry}));
        // The system's own "File exists" text must not appear; only the named cause does.
        EXPECT_EQ(error.find("File exists"), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(c.culprit).type(), before);
    }
}

TEST_F(UserFolderPrepare, AFolderThatCannotBeWrittenIsReported) {
    // A read-only empty folder. A privileged test writes into any folder: it
    // prepares the folder as an unprivileged user, in a process of its own.
    fs::create_directories(folder);
    // Read and execute permission for everyone and write permission for no one, so nothing can be
    // created inside the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // The lambda writes its report into told and returns true only when both prepare calls fail;
    // the exit status of 0 checked below depends on that.
    const UnprivilegedChild::Ending ending = UnprivilegedChild::run([&](std::string& told) {
        std::string error;
        SettingsProblem problem;
        const bool prepared = UserFolder::prepare(folder, installed, &error, &problem);
        // A folder to be made inside it names it, the nearest folder there.
        SettingsProblem inside;
        // A path two levels below the read-only folder; no error string is asked for here, only
        // the problem.
        const bool madeInside =
            UserFolder::prepare(folder / "inside/deeper", installed, nullptr, &inside);
        // The kind and place for the user on a line each, then the line for
        // standard error.
        const auto line = [](const SettingsProblem& p) {
            // One line per problem: the kind as a number, the path, then the detail.
            return std::to_string(static_cast<int>(p.kind)) + " " + p.path.string() + " " +
                   p.detail + "\n";
        };
        told = line(problem) + line(inside) + error;
        return !prepared && !madeInside;
    });
    ASSERT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 0) << "1: prepared, 2: no unprivileged user";
    std::string error = ending.told;
    // Both problems must name the canonical path of the read-only folder. For the nested path this
    // is the nearest existing folder.
    const std::string toldFirst =
        std::to_string(static_cast<int>(SettingsProblem::Kind::NoPermission)) + " " +
        fs::weakly_canonical(folder).string() + " Permission denied\n";
    // An rfind from position 0 is a starts-with test: the two identical problem lines must come
    // first.
    ASSERT_EQ(error.rfind(toldFirst + toldFirst, 0), 0u) << error;
    error.erase(0, toldFirst.size());
    error.erase(0, toldFirst.size());
    // What remains is the error string. It names a link inside the folder, so prepare got as far
    // as linking the pictures.
    EXPECT_EQ(error.rfind("cannot link " + folder.string() + "/", 0), 0u) << error;
    EXPECT_NE(error.find(": Permission denied"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(folder));
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(UserFolderPrepare, OnlyOurPictureLinksLeftDanglingByAnOlderInstallAreRepointed) {
    fs::create_directories(folder);
    // The installed folder's old location; links into it no longer resolve.
    const fs::path oldPrefix = root / "usr/local/share/ravola";
    struct Case {
        const char* name;
        fs::path target; // where the link points; empty: a regular file of the user's
        bool repointed;
    };
    write(root / "elsewhere.gif", "the user's picture");
    // Only Button1.gif is repointed: it is absolute, dangling, and points to a file of its own
    // name under the old prefix. Every other case breaks one of these conditions or is not a link.
    const Case cases[] = {
        {"Button1.gif", oldPrefix / "Button1.gif", true},        // ours, install moved
        {"color_pal.jpg", root / "photos/color_pal.jpg", false}, // dangling, not ours
        {"Button2.gif", "../share/ravola/Button2.gif", false},   // relative: not ours
        {"Button3.gif", oldPrefix / "Button4.gif", false},       // another name
        {"Button4.gif", root / "elsewhere.gif", false},          // a working link
        {"Button5.gif", {}, false},                              // the user's own file
    };
    // Every case name has an installed counterpart (Button1.gif and color_pal.jpg come from
    // SetUp), so only the link targets decide the outcome.
    for (const char* name : {"Button2.gif", "Button3.gif", "Button4.gif", "Button5.gif"}) {
        write(installed / name, name);
    }
    for (const Case& c : cases) {
        if (c.target.empty()) {
            write(folder / c.name, "the user's own");
        } else {
            fs::create_symlink(c.target, folder / c.name);
        }
    }
    std::string error;
    ASSERT_TRUE(UserFolder::prepare(folder, installed, &error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.repointed) {
            // A repointed link holds the absolute path of the installed file of the same name.
            EXPECT_EQ(fs::read_symlink(folder / c.name), fs::absolute(installed / c.name));
        } else if (c.target.empty()) {
            EXPECT_EQ(read(folder / c.name), "the user's own");
        } else {
            EXPECT_EQ(fs::read_symlink(folder / c.name), c.target);
        }
    }
    EXPECT_EQ(read(folder / "Button1.gif"), "new picture");
    // Nothing else was made on the way.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 7);
}

} // namespace
