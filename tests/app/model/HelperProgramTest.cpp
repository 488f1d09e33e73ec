#include "HelperProgram.h"

#include "BuildConfig.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// An installed tree (bin/ and the helper folder at the installed relative
// path from it) in a temporary folder; the program is bin/ravola.
class HelperProgramFind : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(bin);
        fs::create_directories(libexec);
        ScratchFolder::write(self, "program");
    }

    static void makeFile(const fs::path& path) { ScratchFolder::write(path, "helper"); }

    ScratchFolder scratch{"ravola-helper"};
    const fs::path root = scratch.path();
    const fs::path bin = root / "usr/bin";
    const fs::path libexec = (bin / BuildConfig::BIN_TO_LIBEXEC).lexically_normal();
    const fs::path self = bin / "ravola";
};

TEST_F(HelperProgramFind, BesideTheProgramFirstThenTheInstalledHelperFolder) {
    struct Case {
        const char* name;
        bool beside;          // a file of that name beside the program
        bool besideIsFolder;  // a folder of that name instead
        bool installed;       // a file in the installed helper folder
        const char* expected; // "beside", "installed" or "" (not found)
    };
    const Case cases[] = {
        {"only-beside", true, false, false, "beside"},
        {"only-installed", false, false, true, "installed"},
        {"both", true, false, true, "beside"},
        {"neither", false, false, false, ""},
        {"folder-beside", false, true, true, "installed"},
    };
    for (const Case& c : cases) {
        if (c.beside) {
            makeFile(bin / c.name);
        }
        if (c.besideIsFolder) {
            fs::create_directories(bin / c.name);
        }
        if (c.installed) {
            makeFile(libexec / c.name);
        }
        const std::string where = c.expected;
        const fs::path expected = where == "beside"      ? bin / c.name
                                  : where == "installed" ? libexec / c.name
                                                         : fs::path();
        EXPECT_EQ(HelperProgram::find(c.name, self), expected) << c.name;
    }
}

TEST_F(HelperProgramFind, NeverInTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    makeFile(root / "ravola-helper");
    EXPECT_EQ(HelperProgram::find("ravola-helper", self), fs::path());
    // The running program (this test) has no such helper either.
    EXPECT_EQ(HelperProgram::find("ravola-helper"), fs::path());
    fs::current_path(previous);
}

} // namespace
