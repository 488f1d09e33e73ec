#pragma once

// A program file split into the program itself and the resources attached
// to its end (ResourceSet), read and written whole. Writing goes through a
// temporary file and a rename and keeps the file's permissions.

#include "ResourceSet.h"

#include <string>
#include <vector>

class ExecutableFile final {
public:
    // Throws std::runtime_error when the file cannot be read or its
    // attached block is damaged.
    static ExecutableFile load(const std::string& path);
    // The whole of a regular file. Throws std::runtime_error, saying why,
    // for a directory, a device, a missing or an unreadable file.
    static std::vector<BYTE> readBytes(const std::string& path);
    // Throws std::runtime_error when the file cannot be written.
    void save(const std::string& path) const;

    ResourceSet& resources() { return resources_; }
    const ResourceSet& resources() const { return resources_; }

private:
    ExecutableFile(std::vector<BYTE> program, ResourceSet resources);

    std::vector<BYTE> program_;
    ResourceSet resources_;
};
