#pragma once

#include "SettingsDisk.h"
#include "SettingsProblem.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// How ravola.ini is read and replaced, on whatever SettingsDisk it is given:
// what is read (at most PreferencesFile::MAXSIZE bytes of a file), what a
// save may replace (a regular file or nothing, links followed where the
// system follows them), which bytes are refused as not a file of its kind,
// that a file that was not read is kept under the first free backup name,
// that what a save writes may be made from what the file holds as it is
// replaced, how long a save waits for what is busy, and what each failure
// tells. PreferencesFile::load, save and saveChanges are its callers.
class SettingsStorage final {
public:
    // Whether bytes of an allowed size are a file of the kind kept here.
    // Bytes it refuses are refused as a read (NotSettings), and a save
    // keeps them aside as a file that was not read. Without one, every
    // file is.
    using Recognizer = std::function<bool(std::string_view bytes)>;

    explicit SettingsStorage(SettingsDisk& disk, Recognizer recognizes = nullptr)
        : disk_(disk), recognizes_(std::move(recognizes)) {}

    // How often something Busy is tried again, and the pause before each
    // try: two seconds at most, while saves hold things for milliseconds.
    static constexpr int RETRIES = 400;
    static constexpr std::chrono::milliseconds PAUSE{5};

    // Why a read or a save failed, told twice: a line for standard error
    // and a SettingsProblem for the user.
    struct Failure {
        std::string message;
        SettingsProblem problem;
    };

    enum class ReadResult { Read, Missing, Refused };
    // The file's bytes; a file larger than MAXSIZE, one that the recognizer
    // refuses, a folder or a failed read is refused with the reason in
    // `refusal`.
    ReadResult read(const std::filesystem::path& path, std::string& bytes, Failure& refusal);

    // Replaces the file at `path` with `bytes` as PreferencesFile::save
    // says; when it fails, `failure` says why.
    bool save(const std::filesystem::path& path, const std::string& bytes, Failure& failure);

    // What a save writes, made from the bytes the file holds as the save
    // reads it, just before it writes (null when there is no file or it is
    // refused, and so kept aside).
    using Compose = std::function<std::string(const std::string* current)>;
    // The same save, writing what `compose` makes.
    bool save(const std::filesystem::path& path, const Compose& compose, Failure& failure);

private:
    std::optional<std::filesystem::path> followLinks(std::filesystem::path path, Failure& failure);
    void removeLeftovers(const std::filesystem::path& folder, const std::filesystem::path& name);
    std::unique_ptr<SettingsDisk::NewFile> createBeside(const std::filesystem::path& target,
                                                        std::filesystem::path& name,
                                                        SettingsDisk::Error& error);
    std::optional<std::filesystem::path> keepAside(const std::filesystem::path& target,
                                                   Failure& failure);
    Failure dropBackup(const std::optional<std::filesystem::path>& backup,
                       const std::filesystem::path& target, Failure why);
    SettingsDisk::Outcome retried(const std::function<SettingsDisk::Outcome()>& attempt);

    SettingsDisk& disk_;
    Recognizer recognizes_;
};
