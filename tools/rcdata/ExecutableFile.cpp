/*
 * Splits an executable into its program bytes and the resource block attached at its end, and
 * writes the two back joined. load reads the whole file, asks ResourceSet for the block's offset
 * and contents, and keeps the bytes before that offset. save writes the program bytes, then the
 * serialized set, to a temporary file beside the target and renames it over the target.
 */
#include "ExecutableFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ExecutableFile::ExecutableFile(std::vector<BYTE> program, ResourceSet resources)
    : program_(std::move(program)), resources_(std::move(resources)) {}

std::vector<BYTE> ExecutableFile::readBytes(const std::string& path) {
    namespace fs = std::filesystem;
    const auto refuse = [&path](const std::string& why) {
        return std::runtime_error("cannot read " + path + ": " + why);
    };
    std::error_code ec;
    // The status is checked first, so a directory or a special file gets its own message rather
    // than a failed open or read.
    const fs::file_status status = fs::status(path, ec);
    if (ec) {
        throw refuse(ec.message());
    }
    if (fs::is_directory(status)) {
        throw refuse("it is a directory");
    }
    if (!fs::is_regular_file(status)) {
        throw refuse("not a regular file");
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at the end, tellg gives the file's size; a failed open leaves -1, which is reported
    // with errno's text.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        throw refuse(std::strerror(errno));
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        throw refuse("the read failed");
    }
    return bytes;
}

ExecutableFile ExecutableFile::load(const std::string& path) {
    std::vector<BYTE> bytes = readBytes(path);
    const std::optional<std::size_t> offset = ResourceSet::attachedOffset(bytes);
    std::optional<ResourceSet> resources = ResourceSet::readAttached(bytes);
    // A missing offset or an unreadable set both count as a damaged block.
    if (!offset || !resources) {
        throw std::runtime_error("damaged resource block in " + path);
    }
    // Cutting at the offset leaves only the program bytes, so save can append a freshly serialized
    // block.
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
    // The temporary file takes the target's permissions, so the replaced executable keeps its
    // mode.
    fs::permissions(temporary, fs::status(path).permissions(), error);
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary);
        throw std::runtime_error("cannot replace " + path);
    }
}
