#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

// A fixture that runs each test in a fresh working directory holding the
// program's pictures, as the program runs in its own folder. The folder's
// name holds the process id: test runs of several checkouts at once never
// share one.
class PicturesDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        previous = fs::current_path();
        dir = fs::temp_directory_path() /
              ("ravola-test-" + std::to_string(::getpid()) + "-" +
               std::string(
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(RAVOLA_DATA_DIR)) {
            if (entry.path().extension() == ".gif" || entry.path().extension() == ".jpg") {
                fs::copy_file(entry.path(), dir / entry.path().filename());
            }
        }
        fs::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path previous;
    std::filesystem::path dir;
};
