#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

// A temporary folder of one test: empty when made, and removed with all it
// holds when the object goes. Its name is the given prefix, the process id
// and the running test's suite and name, so test runs of several checkouts
// at once, and the tests of one run, never share one.
class ScratchFolder final {
public:
    explicit ScratchFolder(const std::string& prefix) : path_(nameFor(prefix)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored; // a test that failed half-way still ends
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path nameFor(const std::string& prefix) {
        std::string name = prefix + "-" + std::to_string(::getpid());
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        }
        // A parameterised test's name holds slashes: one folder all the same.
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::temp_directory_path() / name;
    }

    std::filesystem::path path_;
};
