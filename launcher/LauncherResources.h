#pragma once

// The resources that the launcher's executable carries: the string table
// block of its messages (language 1033), the class archive (RCDATA 1000)
// and the main class name (RCDATA 1001, UTF-8 and a NUL).

#include "ResourceSet.h"

#include <array>
#include <string>
#include <vector>

class LauncherResources final {
public:
    LauncherResources() = delete;

    // The application's classes in archive order, the main class first.
    static const std::vector<std::string>& classNames();
    // The string table block 2388: ids 38200 to 38205, the rest empty.
    static std::vector<BYTE> stringTable();
    // The archive of the application's classes, each a minimal class block.
    static std::vector<BYTE> classArchive();
    static ResourceSet build(const std::string& mainClassName);
};
