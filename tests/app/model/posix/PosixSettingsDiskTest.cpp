// What saving and reading ravola.ini does on POSIX beyond what
// PreferencesFileTest checks on every system, through the real file
// operations (PosixSettingsDisk): links, permissions and owners, named
// pipes and devices, leftovers, the folder's lock, other processes.
#include "PreferencesFile.h"

#include "ScratchFolder.h"
#include "UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PosixSettingsDiskTest : public ::testing::Test {
protected:
    static void write(const fs::path& path, const std::string& bytes) {
        ScratchFolder::write(path, bytes);
    }
    static std::string read(const fs::path& path) { return ScratchFolder::read(path); }
    ScratchFolder scratch{"ravola-posix"};
    const fs::path dir = scratch.path();
    const fs::path file = dir / "ravola.ini";
};

TEST_F(PosixSettingsDiskTest, FailedWriteLeavesThePreviousFile) {
    write(file, "Prefix=old\n");
    // In a child process whose file size limit is 16 bytes, the write of the
    // new file fails part-way, as on a full disk.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        RavolaSettings s;
        s.prefix = u"new";
        std::string error;
        const bool saved = PreferencesFile::save(file, s, &error);
        _exit(!saved && !error.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read(file), "Prefix=old\n");
    // The partly written temporary file is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PosixSettingsDiskTest, SavingThroughASymbolicLinkReplacesItsTarget) {
    // ravola.ini -> ../dotfiles/ravola.ini, as a user keeping settings elsewhere.
    const fs::path dotfiles = dir / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(dir / "work");
    write(dotfiles / "ravola.ini", "Prefix=old\n");
    const fs::path link = dir / "work" / "ravola.ini";
    fs::create_symlink("../dotfiles/ravola.ini", link);
    RavolaSettings s;
    s.prefix = u"new";
    std::string error;
    ASSERT_TRUE(PreferencesFile::save(link, s, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), "../dotfiles/ravola.ini");
    EXPECT_EQ(read(dotfiles / "ravola.ini"), PreferencesFile::serialize(s));
    // The temporary file was made and renamed in the target's folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "work"), fs::directory_iterator()), 1);

    // A dangling link gets its target created; a loop is an error.
    fs::remove(dotfiles / "ravola.ini");
    ASSERT_TRUE(PreferencesFile::save(link, s, &error)) << error;
    EXPECT_EQ(read(dotfiles / "ravola.ini"), PreferencesFile::serialize(s));
    const fs::path loop = dir / "loop.ini";
    fs::create_symlink("loop.ini", loop);
    EXPECT_FALSE(PreferencesFile::save(loop, s, &error));
    EXPECT_NE(error.find("symbolic links"), std::string::npos) << error;
}

TEST_F(PosixSettingsDiskTest, SavingKeepsThePermissionsAndOwner) {
    write(file, "Prefix=old\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const bool privileged = ::geteuid() == 0;
    if (privileged) {
        ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    }
    ASSERT_TRUE(PreferencesFile::save(file, RavolaSettings{}));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    if (privileged) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 8765u);
    }
    // A new file gets the usual mode for the umask.
    fs::remove(file);
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(PreferencesFile::save(file, RavolaSettings{}));
    ::umask(mask);
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(PosixSettingsDiskTest, SavingRemovesOnlyItsOwnLeftoverTemporaryFiles) {
    write(file, "Prefix=old\n");
    const char* leftovers[] = {"ravola.ini.tmp-1234567", "ravola.ini.tmp-0"};
    const char* others[] = {"ravola.ini.tmp-",    "ravola.ini.tmp-12a", "ravola.ini.tmp-x",
                            "other.ini.tmp-1234", "ravola.ini.bak",     "ravola.ini.tmp-99.old",
                            "Ravola.ini.tmp-5"};
    for (const char* name : leftovers) {
        write(dir / name, "half a save");
    }
    for (const char* name : others) {
        write(dir / name, "someone else's");
    }
    // A link with the name of a leftover, and a temporary file that a save
    // still holds locked, are left alone.
    write(dir / "linked", "kept");
    fs::create_symlink("linked", dir / "ravola.ini.tmp-42");
    write(dir / "ravola.ini.tmp-77", "in use");
    const int busy = ::open((dir / "ravola.ini.tmp-77").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(PreferencesFile::save(file, RavolaSettings{}));
    ::close(busy);
    for (const char* name : leftovers) {
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
    for (const char* name : others) {
        EXPECT_EQ(read(dir / name), "someone else's") << name;
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "ravola.ini.tmp-42")));
    EXPECT_EQ(read(dir / "linked"), "kept");
    EXPECT_EQ(read(dir / "ravola.ini.tmp-77"), "in use");
    EXPECT_EQ(read(file), PreferencesFile::serialize(RavolaSettings{}));
}

TEST_F(PosixSettingsDiskTest, TheSavedFileIsAlwaysReadableAndWritableByItsOwner) {
    // The owner's read and write bits are added; the others are kept.
    struct Case {
        mode_t before; // the file's mode, or for a new file the umask
        bool exists;
        mode_t after;
    };
    const Case cases[] = {
        {0600, true, 0600},  {0644, true, 0644},  {0000, true, 0600},  {0400, true, 0600},
        {0200, true, 0600},  {0444, true, 0644},  {0755, true, 0755},  {0070, true, 0670},
        {0022, false, 0644}, {0077, false, 0600}, {0277, false, 0600}, {0777, false, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.exists ? " file" : " umask"));
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            fs::remove_all(entry.path());
        }
        mode_t mask = 0;
        if (c.exists) {
            write(file, "Prefix=old\n");
            ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
        } else {
            mask = ::umask(c.before);
        }
        std::string error;
        const bool saved = PreferencesFile::save(file, RavolaSettings{}, &error);
        if (!c.exists) {
            ::umask(mask);
        }
        ASSERT_TRUE(saved) << error;
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.after);
        EXPECT_EQ(read(file), PreferencesFile::serialize(RavolaSettings{}));
    }
}

TEST_F(PosixSettingsDiskTest, AnUnreadableFileLosesNeitherItselfNorTheChanges) {
    // The file cannot be read (mode 000 for a user; too large for root, who
    // reads any mode): the program starts from its initial settings, the
    // user changes the method and exits with a save, twice.
    const std::string first = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, 'x');
    const std::string second = "Prefix=again\n" + std::string(PreferencesFile::MAXSIZE, 'y');
    const fs::path backup = dir / "ravola.ini.bak";
    write(file, first);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    RavolaSettings s;
    std::string error;
    ASSERT_EQ(PreferencesFile::load(file, s, &error), PreferencesFile::LoadStatus::Unreadable);
    s.rendMode = 3;
    ASSERT_TRUE(PreferencesFile::save(file, s, &error)) << error;

    // The next start reads what was written.
    RavolaSettings loaded;
    ASSERT_EQ(PreferencesFile::load(file, loaded, &error), PreferencesFile::LoadStatus::Loaded)
        << error;
    EXPECT_EQ(loaded, s);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // The original is kept as it was, mode and all.
    ASSERT_EQ(::stat(backup.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u);

    // A readable file is replaced without another backup.
    loaded.rendMode = 4;
    ASSERT_TRUE(PreferencesFile::save(file, loaded, &error)) << error;

    // Unreadable once more: kept under the next name, the first backup stays.
    write(file, second);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    RavolaSettings again;
    ASSERT_EQ(PreferencesFile::load(file, again), PreferencesFile::LoadStatus::Unreadable);
    again.rendMode = 5;
    ASSERT_TRUE(PreferencesFile::save(file, again, &error)) << error;
    RavolaSettings last;
    ASSERT_EQ(PreferencesFile::load(file, last, &error), PreferencesFile::LoadStatus::Loaded)
        << error;
    EXPECT_EQ(last.rendMode, 5);

    const fs::path numbered = dir / "ravola.ini.bak.1";
    for (const fs::path& kept : {backup, numbered}) {
        ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
    }
    EXPECT_EQ(read(backup), first);
    EXPECT_EQ(read(numbered), second);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(PosixSettingsDiskTest, ASaveReplacesOnlyARegularFile) {
    // What stands at the name, and whether a save may replace it. A link to
    // a regular file (or to nothing yet) is followed, as before; anything
    // else is refused with a reason and left as it was.
    RavolaSettings s;
    s.prefix = u"new";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    write(dir / "regular", "Prefix=old\n");
    // A device: the null device, or for a privileged test (which would
    // replace /dev/null itself if this went wrong) a node of its own, where
    // one can be made.
    fs::path device = "/dev/null";
    if (::geteuid() == 0) {
        device = dir / "null";
        if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
            device.clear();
        }
    }
    struct Case {
        const char* what;
        fs::path target; // what ravola.ini is, or links to
        bool replaced;
    };
    const Case cases[] = {
        {"a FIFO", dir / "pipe", false},
        {"a character device", device, false},
        {"a folder", dir, false},
        {"a regular file", dir / "regular", true},
        {"nothing yet", dir / "later", true},
    };
    for (const Case& c : cases) {
        if (c.target.empty()) {
            continue;
        }
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (throughLink ? " through a link" : ""));
            fs::remove(file);
            if (throughLink) {
                fs::create_symlink(c.target, file);
            } else if (c.target == dir / "pipe") {
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            } else if (c.target == dir / "regular") {
                write(file, "Prefix=old\n");
            } else if (c.target != dir / "later") {
                continue; // a device or folder of its own is covered through the link
            }
            const fs::path target = throughLink ? c.target : file;
            struct stat before {};
            const bool existed = ::stat(target.c_str(), &before) == 0;
            std::string error;
            EXPECT_EQ(PreferencesFile::save(file, s, &error), c.replaced) << error;
            struct stat after {};
            ASSERT_EQ(::stat(target.c_str(), &after), 0);
            EXPECT_EQ(fs::is_symlink(fs::symlink_status(file)), throughLink);
            if (c.replaced) {
                EXPECT_EQ(read(target), PreferencesFile::serialize(s));
                fs::remove(target);
                write(dir / "regular", "Prefix=old\n");
            } else {
                EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
                EXPECT_NE(error.find(target.string()), std::string::npos) << error;
                ASSERT_TRUE(existed);
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_mode, before.st_mode);
            }
        }
    }
    // No temporary file was left anywhere.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    }
}

// A refused load or save tells the user the kind of failure, the file by
// its real, absolute path (never the save's temporary file) and the
// system's words, beside the line for standard error.
TEST_F(PosixSettingsDiskTest, ARefusalSaysWhatKindOfFailureItIsAndAboutWhichFile) {
    using Kind = SettingsProblem::Kind;
    using Entry = SettingsProblem::Entry;
    const fs::path real = fs::weakly_canonical(dir);
    const std::string big = "Prefix=big\n" + std::string(PreferencesFile::MAXSIZE, 'x');
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "dotfiles");
    write(dir / "dotfiles/big.ini", big);
    write(dir / "big.ini", big);
    write(dir / "full.ini", big);
    for (int number = 0; number < PreferencesFile::MAXBACKUPS; ++number) {
        write(PreferencesFile::backupPath(dir / "full.ini", number), "older");
    }
    fs::create_symlink("dotfiles/big.ini", dir / "linked.ini");
    fs::create_symlink("missing/ravola.ini", dir / "nowhere.ini");
    // A device node of the test's own where one can be made (a privileged
    // test); none is replaced either way.
    const bool device =
        ::geteuid() == 0 && ::mknod((dir / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    struct Case {
        const char* what;
        bool save; // else a load
        fs::path file;
        SettingsProblem problem;
    };
    std::vector<Case> cases = {
        {"too large",
         false,
         dir / "big.ini",
         {Kind::TooLarge, real / "big.ini", "the file is larger than 1024 KiB"}},
        {"too large, through a link",
         false,
         dir / "linked.ini",
         {Kind::TooLarge, real / "dotfiles/big.ini", "the file is larger than 1024 KiB"}},
        {"a folder read",
         false,
         dir / "folder",
         {Kind::NotAFile, real / "folder", "Is a directory", Entry::Folder}},
        {"a folder saved over",
         true,
         dir / "folder",
         {Kind::NotAFile, real / "folder", "not a regular file: a folder", Entry::Folder}},
        {"a pipe saved over",
         true,
         dir / "pipe",
         {Kind::NotAFile, real / "pipe", "not a regular file: a named pipe", Entry::Pipe}},
        {"every backup name taken",
         true,
         dir / "full.ini",
         {Kind::BackupsTaken, real / "full.ini", "full.ini.bak to full.ini.bak.99 already exist"}},
        {"a link into a missing folder",
         true,
         dir / "nowhere.ini",
         {Kind::Other, real / "missing/ravola.ini", "No such file or directory"}},
    };
    if (device) {
        cases.push_back({"a device saved over",
                         true,
                         dir / "null",
                         {Kind::NotAFile, real / "null", "not a regular file: a character device",
                          Entry::Device}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RavolaSettings s;
        std::string error;
        SettingsProblem problem;
        if (c.save) {
            EXPECT_FALSE(PreferencesFile::save(c.file, s, &error, &problem));
        } else {
            EXPECT_EQ(PreferencesFile::load(c.file, s, &error, &problem),
                      PreferencesFile::LoadStatus::Unreadable);
        }
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(problem, c.problem);
        EXPECT_TRUE(problem.path.is_absolute()) << problem.path;
    }
    // The temporary file is named on standard error alone.
    std::string error;
    SettingsProblem problem;
    EXPECT_FALSE(PreferencesFile::save(dir / "nowhere.ini", RavolaSettings{}, &error, &problem));
    EXPECT_NE(error.find("missing/ravola.ini.tmp-"), std::string::npos) << error;
    EXPECT_EQ(problem.path.string().find(".tmp-"), std::string::npos);
    EXPECT_EQ(problem.detail.find(".tmp-"), std::string::npos);
}

// A file that may not be read, and a folder that may not be written: for an
// unprivileged user, in a process of its own when the test is privileged.
TEST_F(PosixSettingsDiskTest, ARefusedPermissionIsToldAsSuch) {
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    write(locked / "ravola.ini", "Prefix=mine\n");
    ASSERT_EQ(::chmod((locked / "ravola.ini").c_str(), 0), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const UnprivilegedChild::Ending ending = UnprivilegedChild::run([&](std::string& told) {
        RavolaSettings s;
        SettingsProblem read;
        SettingsProblem saved;
        const bool refused = PreferencesFile::load(locked / "ravola.ini", s, nullptr, &read) ==
                                 PreferencesFile::LoadStatus::Unreadable &&
                             !PreferencesFile::save(locked / "new.ini", s, nullptr, &saved);
        told = std::to_string(static_cast<int>(read.kind)) + "\n" + read.path.string() + "\n" +
               read.detail + "\n" + std::to_string(static_cast<int>(saved.kind)) + "\n" +
               saved.path.string() + "\n" + saved.detail + "\n";
        return refused;
    });
    ::chmod(locked.c_str(), 0755);
    ASSERT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 0) << "1: not refused, 2: no unprivileged user";
    const std::string& told = ending.told;
    const fs::path real = fs::weakly_canonical(locked);
    EXPECT_EQ(told, std::to_string(static_cast<int>(SettingsProblem::Kind::Unreadable)) + "\n" +
                        (real / "ravola.ini").string() + "\nPermission denied\n" +
                        std::to_string(static_cast<int>(SettingsProblem::Kind::NoPermission)) +
                        "\n" + (real / "new.ini").string() + "\nPermission denied\n");
}

TEST_F(PosixSettingsDiskTest, TwoProgramsSavingAtOnceNeverFail) {
    // Each save removes the leftovers of interrupted ones; it must never take
    // the other program's temporary file, just made, for one.
    constexpr int kSaves = 1500;
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RavolaSettings s;
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                s.rendMode = i % 5 + 1;
                failed += PreferencesFile::save(file, s) ? 0 : 1;
            }
            ::_exit(std::min(failed, 100));
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves of one program";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PosixSettingsDiskTest, APipeIsReadToItsEnd) {
    RavolaSettings s;
    s.prefix = u"from the pipe";
    s.rendMode = 4;
    const std::string bytes = PreferencesFile::serialize(s);

    // A named pipe that nobody writes reads as empty, at once.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    RavolaSettings unchanged;
    EXPECT_EQ(PreferencesFile::load(file, unchanged), PreferencesFile::LoadStatus::Loaded);
    EXPECT_EQ(unchanged, RavolaSettings{});

    // A writer that is slow to write, and one that keeps the pipe open: both
    // are read up to the end, as a shell's <(sleep 1; cat mine.ini) is.
    struct Case {
        const char* what;
        bool named;
    };
    for (const Case c : {Case{"an unnamed pipe", false}, Case{"a named pipe", true}}) {
        SCOPED_TRACE(c.what);
        int ends[2];
        fs::path path;
        if (c.named) {
            ends[0] = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
            ends[1] = ::open(file.c_str(), O_WRONLY);
            path = file;
        } else {
            ASSERT_EQ(::pipe(ends), 0);
            path = "/dev/fd/" + std::to_string(ends[0]);
        }
        ASSERT_GE(ends[0], 0);
        ASSERT_GE(ends[1], 0);
        std::thread writer([&] {
            const std::size_t half = bytes.size() / 2;
            EXPECT_EQ(::write(ends[1], bytes.data(), half), static_cast<ssize_t>(half));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_EQ(::write(ends[1], bytes.data() + half, bytes.size() - half),
                      static_cast<ssize_t>(bytes.size() - half));
            ::close(ends[1]);
        });
        RavolaSettings loaded;
        std::string error;
        EXPECT_EQ(PreferencesFile::load(path, loaded, &error), PreferencesFile::LoadStatus::Loaded)
            << error;
        writer.join();
        ::close(ends[0]);
        EXPECT_EQ(loaded, s);
    }
}

TEST_F(PosixSettingsDiskTest, AnEndlessDeviceIsReadNoFurtherThanTheBound) {
    RavolaSettings fromDevice;
    std::string error;
    EXPECT_EQ(PreferencesFile::load("/dev/zero", fromDevice, &error),
              PreferencesFile::LoadStatus::Unreadable);
    EXPECT_NE(error.find("larger than 1024 KiB"), std::string::npos) << error;
    EXPECT_EQ(fromDevice, RavolaSettings{});
}

TEST_F(PosixSettingsDiskTest, ALinkToNothingTakesABackupName) {
    // "ravola.ini.bak" leads nowhere: the name exists all the same, and a
    // backup never goes through it.
    const std::string big = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, 'x');
    write(file, big);
    fs::create_symlink("nowhere", dir / "ravola.ini.bak");
    std::string error;
    ASSERT_TRUE(PreferencesFile::save(file, RavolaSettings{}, &error)) << error;
    EXPECT_EQ(fs::read_symlink(dir / "ravola.ini.bak"), "nowhere");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(read(dir / "ravola.ini.bak.1"), big);
    EXPECT_EQ(read(file), PreferencesFile::serialize(RavolaSettings{}));
}

TEST_F(PosixSettingsDiskTest, LeftoversStayWhileAnotherProgramHoldsTheFoldersLock) {
    // Another save between creating its file and locking it holds the
    // folder's lock shared: its file must not be taken for a leftover then.
    // The save itself goes on, sharing the lock.
    write(dir / "ravola.ini.tmp-5", "another save's");
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_SH), 0);
    std::string error;
    EXPECT_TRUE(PreferencesFile::save(file, RavolaSettings{}, &error)) << error;
    EXPECT_EQ(read(dir / "ravola.ini.tmp-5"), "another save's");
    ::close(folder);
    EXPECT_TRUE(PreferencesFile::save(file, RavolaSettings{}, &error)) << error;
    EXPECT_FALSE(fs::exists(dir / "ravola.ini.tmp-5"));
}

} // namespace
