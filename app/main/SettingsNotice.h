#pragma once

#include "SettingsProblem.h"

#include <string>

// The words of the notices about the settings: what happened, why and what
// the user can do, in the program's Hungarian, made from a SettingsProblem.
// The file is named by its full path; the system's own English reason is
// the notice's detail, shown below the text.
class SettingsNotice final {
public:
    SettingsNotice() = delete;

    enum class Occasion {
        NotRead,        // ravola.ini was not read at the start
        NotSaved,       // the save at the exit failed
        NoFolder,       // the start found no folder for the settings
        NoFolderAtExit, // so the exit saved nothing
    };

    struct Words {
        std::u16string text;
        std::u16string detail;
    };

    static Words compose(Occasion occasion, const SettingsProblem& problem);
};
