#pragma once

#include "SettingsProblem.h"

#include <filesystem>
#include <string>

// The folder where an installed Ravola keeps one user's files. The program
// works in its working directory (pictures and ravola.ini live there); an
// installed copy, started from a menu or from any folder, works in this
// folder instead, so the settings persist per user.
//
// The pictures stay in the installed data folder and are linked into the
// user's folder, so an upgrade of the program shows its new pictures; the
// starting ravola.ini is copied, since the user's own settings are written
// over it. Nothing of the user's is ever replaced.
class UserFolder final {
public:
    // Where the folder is, or why there is none: exactly one of `folder`
    // and `whyNone` is set.
    struct Location {
        std::filesystem::path folder;
        std::string whyNone; // "HOME is not set", "HOME is not an absolute path: ..."
        // With `whyNone`: the same for the user (NoHome).
        SettingsProblem problem;
    };

    // ${XDG_DATA_HOME}/ravola when XDG_DATA_HOME is an absolute path, else
    // ${HOME}/.local/share/ravola; no folder, with the reason, when HOME is
    // not absolute either.
    static Location locate(const char* xdgDataHome, const char* home);

    // Makes `folder` (and its parents), links each picture (*.gif, *.jpg) of
    // `installed` that `folder` lacks, and copies installed/ravola.ini when
    // `folder` has none. Leaves every existing entry of `folder` alone but
    // one: a picture link of its own that an older install left dangling
    // (into a prefix that is gone) is pointed at the installed picture. The
    // user's own files and links, dangling ones included, stay as they are.
    // False with a message in *error when the folder cannot be made (naming
    // what is in the way: a file, a link to nothing) or filled, and the same
    // for the user in *problem: what is in the way (InTheWay), or the folder
    // that may not be written (NoPermission: the nearest one that exists),
    // or the system's reason.
    //
    // With Pictures::Copy (Windows, where links need a privilege) each
    // missing picture is copied instead, by the same rules: what is there
    // stays.
    enum class Pictures { Link, Copy };
    static bool prepare(const std::filesystem::path& folder, const std::filesystem::path& installed,
                        std::string* error, SettingsProblem* problem = nullptr,
                        Pictures pictures = Pictures::Link);
};
