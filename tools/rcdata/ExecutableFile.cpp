#include "ExecutableFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

ExecutableFile::ExecutableFile(std::vector<BYTE> program, ResourceSet resources)
    : program_(std::move(program)), resources_(std::move(resources)) {}

ExecutableFile ExecutableFile::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    const std::optional<std::size_t> offset = ResourceSet::attachedOffset(bytes);
    std::optional<ResourceSet> resources = ResourceSet::readAttached(bytes);
    if (!offset || !resources) {
        throw std::runtime_error("damaged resource block in " + path);
    }
    bytes.resize(*offset);
    return ExecutableFile(std::move(bytes), std::move(*resources));
}

void ExecutableFile::save(const std::string& path) const {
    namespace fs = std::filesystem;
    const std::string temporary = path + ".rcdata-tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::vector<BYTE> block = resources_.serialize();
        out.write(reinterpret_cast<const char*>(program_.data()),
                  static_cast<std::streamsize>(program_.size()));
        out.write(reinterpret_cast<const char*>(block.data()),
                  static_cast<std::streamsize>(block.size()));
        if (!out) {
            fs::remove(temporary);
            throw std::runtime_error("cannot write " + temporary);
        }
    }
    std::error_code error;
    fs::permissions(temporary, fs::status(path).permissions(), error);
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary);
        throw std::runtime_error("cannot replace " + path);
    }
}
