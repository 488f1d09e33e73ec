/*
 * Checks how SettingsProblem maps a system error number to a Kind, with the caller's kind standing
 * in for a refused permission. It also checks how fromError fills kind, path and the system's
 * text, and how realPath makes a path absolute against the working directory, following links
 * through the parts that exist.
 */
#include "SettingsProblem.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Kind = SettingsProblem::Kind;

TEST(SettingsProblem, AnErrorNumberStandsForAKind) {
    struct Case {
        int error;
        Kind kind;
    };
    const Case cases[] = {
        {EACCES, Kind::NoPermission}, {EPERM, Kind::NoPermission}, {ENOSPC, Kind::DiskFull},
        {EDQUOT, Kind::DiskFull},     {EROFS, Kind::ReadOnly},     {EIO, Kind::Other},
        {ENOENT, Kind::Other},        {EFBIG, Kind::Other},        {ELOOP, Kind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SettingsProblem::kindOfError(c.error, Kind::NoPermission), c.kind);
    }
    // What a refused permission means depends on the call.
    EXPECT_EQ(SettingsProblem::kindOfError(EACCES, Kind::Unreadable), Kind::Unreadable);
    // The caller's kind replaces only the permission answer, so ENOSPC still gives DiskFull
    // whatever kind is passed.
    EXPECT_EQ(SettingsProblem::kindOfError(ENOSPC, Kind::Unreadable), Kind::DiskFull);

    const SettingsProblem full = SettingsProblem::fromError(ENOSPC, Kind::NoPermission, "/a/b");
    EXPECT_EQ(full.kind, Kind::DiskFull);
    EXPECT_EQ(full.path, "/a/b");
    EXPECT_EQ(full.detail, "No space left on device");
}

TEST(SettingsProblem, TheRealPathIsAbsoluteWithItsLinksFollowed) {
    const ScratchFolder scratch("ravola-problem");
    // realPath follows links, so the expected paths are built on the link-free form of the scratch
    // folder; otherwise a link in the temporary folder's own path would make every case differ.
    const fs::path root = fs::canonical(scratch.path());
    fs::create_directories(root / "dotfiles");
    fs::create_symlink("dotfiles", root / "settings");
    const fs::path before = fs::current_path();
    fs::current_path(root);
    struct Case {
        fs::path given;
        fs::path real;
    };
    // "./missing/../ravola.ini" reaches root/ravola.ini although "missing" does not exist, and
    // "missing/ravola.ini" keeps its missing part as given; the last case follows the link in an
    // absolute path whose tail does not exist.
    const Case cases[] = {
        {"ravola.ini", root / "ravola.ini"},
        {"settings/ravola.ini", root / "dotfiles/ravola.ini"},
        {"./missing/../ravola.ini", root / "ravola.ini"},
        {"missing/ravola.ini", root / "missing/ravola.ini"},
        {root / "settings/x/y", root / "dotfiles/x/y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(SettingsProblem::realPath(c.given), c.real);
    }
    fs::current_path(before);
}

} // namespace
