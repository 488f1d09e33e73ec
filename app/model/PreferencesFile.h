#pragma once

#include "RavolaSettings.h"
#include "SettingsProblem.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Reader and writer of "ravola.ini", the file that keeps the colours, the
// three method numbers, the prefix and the suffix between runs.
//
// The file is written as UTF-8 with LF line ends. On reading, a file that
// begins with a UTF-16 byte order mark is taken as UTF-16, one that is valid
// UTF-8 as UTF-8 and any other as Windows-1250 (SettingsText). A file with
// something in it but no line of the settings in that text is not taken for
// a settings file (isSettings): it is not read, and a save keeps it aside as
// a file that could not be read. Each line is
// "key=value": equals signs at the start of the line are skipped, the key ends
// at the next equals sign and is trimmed, and the value is everything after
// that sign, untrimmed, so a prefix containing "=" survives a save and a load.
// For the colour and method keys a run of equals signs after the key counts as
// one separator, so hand-edited lines such as "Módszer==4" still read.
// load and save work through SettingsStorage on the system's SettingsDisk.
class PreferencesFile final {
public:
    PreferencesFile() = delete;

    static constexpr const char* FILENAME = "ravola.ini";
    // The most that is read of the file. A real one is 13 short lines; a
    // larger file is not taken for one.
    static constexpr std::uintmax_t MAXSIZE = 1024 * 1024;
    // How many backups of files it could not read a save keeps beside the
    // file: "<name>.bak", then "<name>.bak.1" up to "<name>.bak.99".
    static constexpr int MAXBACKUPS = 100;

    using Table = std::map<std::u16string, std::u16string>;

    enum class LoadStatus { Loaded, Missing, Unreadable };

    // The text of the file's bytes, as SettingsText reads them: UTF-16
    // after its byte order mark, UTF-8 (a leading byte order mark dropped)
    // when they are valid UTF-8, Windows-1250 otherwise.
    static std::u16string decode(std::string_view bytes);

    // Whether a file of this text is a settings file: it holds nothing but
    // spaces, tabs and line ends, or one of its lines has a key of the file
    // (the header, Szín1 to Szín7, the three method keys, Prefix, Postfix).
    // So random bytes, a text of another program or a file in an encoding
    // not read here (UTF-16 without its mark, UTF-32) is not one, while a
    // file that an editor saved in any encoding that is read here is.
    static bool isSettings(std::u16string_view text);

    // Splits the text into lines (ended by LF, CR or CR LF; a last line
    // without an ending counts) and each line into key and value. A later
    // line with the same key replaces an earlier one.
    static Table parse(std::u16string_view text);

    // Takes what the table holds into the settings: readable colours and
    // method numbers replace the current ones, anything else keeps them; the
    // prefix and suffix are taken as they stand.
    static void apply(const Table& table, RavolaSettings& settings);

    // A 32-bit signed decimal number: optional "-", then ASCII digits only.
    static std::optional<std::int32_t> parseInt32(std::u16string_view text);

    // The file's 13 lines, UTF-8, each ended by LF. A line break inside the
    // prefix or suffix is written as a space, so no value spills into a line
    // of its own.
    static std::string serialize(const RavolaSettings& settings);

    // Reads the file into the settings. A missing file leaves them as they
    // are; a file that cannot be read, is larger than MAXSIZE or is not a
    // settings file leaves them too (nothing of it is taken) and says why:
    // in `error` as a line for standard error, in `problem` as a
    // SettingsProblem for the user. A pipe is read until its writer closes
    // it; one without a writer reads as empty.
    static LoadStatus load(const std::filesystem::path& path, RavolaSettings& settings,
                           std::string* error = nullptr, SettingsProblem* problem = nullptr);

    // Writes the settings to a temporary file and renames it over the file,
    // so a failed save leaves the previous file intact. A symbolic link is
    // followed: its target is replaced, from the target's own folder (on
    // Windows a link is left as it is, and the save fails). Only a
    // regular file (or nothing) is replaced: a named pipe, a device or a
    // folder, also behind a link, is left as it is and the save fails. The
    // new file keeps the permission bits (and, where allowed, the owner) of
    // the one it replaces, or gets those of the umask, with read and write
    // for the owner added: a 600 or 644 stays so, a 000 or 400 becomes 600.
    // It is flushed to the disk before the rename, the folder after it.
    // Temporary files that an interrupted save of this file left behind
    // ("ravola.ini.tmp-<digits>", no longer in use) are removed, never one
    // that another save, in this or another program, is writing. A file that
    // load would refuse (too large, unreadable or not a settings file) is
    // not destroyed: it is kept, as it is, under the first free name of
    // backupPath's (".bak", ".bak.1", ... ".bak.99"); no existing name is
    // replaced, and when all MAXBACKUPS are taken the save fails and
    // changes nothing. A failed save says why as load does, in `error` and
    // `problem` (which names the file it meant to replace, never its
    // temporary file).
    static bool save(const std::filesystem::path& path, const RavolaSettings& settings,
                     std::string* error = nullptr, SettingsProblem* problem = nullptr);

    // The settings to save when the file may have been saved by another copy
    // of the program since this one read it: key by key (each colour, each
    // method, the prefix, the suffix), `mine` where it differs from `asRead`
    // (what this copy read, or its initial settings), else `theirs` (what
    // the file holds now). So a key that only the other copy changed keeps
    // its change, and one that this copy changed gets this copy's value.
    static RavolaSettings merge(const RavolaSettings& asRead, const RavolaSettings& mine,
                                const RavolaSettings& theirs);

    // Saves as save does, keeping what another copy of the program saved
    // meanwhile: the file is read again as it is replaced, and `settings`
    // are merged with what it holds then, `asRead` being what this copy read
    // of it (what load left in the settings). A file that is missing, or
    // that load would refuse (and so is kept aside), takes `settings` as
    // they are.
    static bool saveChanges(const std::filesystem::path& path, const RavolaSettings& asRead,
                            const RavolaSettings& settings, std::string* error = nullptr,
                            SettingsProblem* problem = nullptr);

    // The backup names of `target`: number 0 is "<target>.bak", number n
    // "<target>.bak.<n>".
    static std::filesystem::path backupPath(const std::filesystem::path& target, int number = 0);
};
