#pragma once

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

// A fixture that runs each test in a fresh working directory holding the
// program's pictures, as the program runs in its own folder: a scratch
// folder ("ravola-test-<pid>-<suite>-<test>"), removed after the test.
class PicturesDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        previous = fs::current_path();
        scratch.emplace("ravola-test");
        dir = scratch->path();
        for (const auto& entry : fs::directory_iterator(RAVOLA_DATA_DIR)) {
            if (entry.path().extension() == ".gif" || entry.path().extension() == ".jpg") {
                fs::copy_file(entry.path(), dir / entry.path().filename());
            }
        }
        fs::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        scratch.reset();
    }

    std::filesystem::path previous;
    std::filesystem::path dir;

private:
    std::optional<ScratchFolder> scratch;
};
