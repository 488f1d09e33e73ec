#pragma once

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

    // A file's whole contents, written or read as bytes.
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    static std::filesystem::path nameFor(const std::string& prefix) {
#if defined(_WIN32)
        std::string name = prefix + "-" + std::to_string(::_getpid());
#else
        std::string name = prefix + "-" + std::to_string(::getpid());
#endif
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        }
        // A parameterised test's name holds slashes: one folder all the same.
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::temp_directory_path() / name;
    }

    std::filesystem::path path_;
};
