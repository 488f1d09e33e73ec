#include "UserFolder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

bool isPicture(const fs::path& file) {
    const fs::path extension = file.extension();
    return extension == ".gif" || extension == ".jpg";
}

// Whether `path` names an entry, a dangling link included.
bool present(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

bool fail(std::string* error, const std::string& what, const std::error_code& code) {
    if (error != nullptr) {
        *error = what + ": " + code.message();
    }
    return false;
}

} // namespace

fs::path UserFolder::locate(const char* xdgDataHome, const char* home) {
    if (absolute(xdgDataHome)) {
        return fs::path(xdgDataHome) / "ravola";
    }
    if (absolute(home)) {
        return fs::path(home) / ".local" / "share" / "ravola";
    }
    return {};
}

bool UserFolder::prepare(const fs::path& folder, const fs::path& installed, std::string* error) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        return fail(error, "cannot make " + folder.string(), code);
    }
    fs::directory_iterator entries(installed, code);
    if (code) {
        return fail(error, "cannot read " + installed.string(), code);
    }
    for (const fs::directory_entry& entry : entries) {
        const fs::path name = entry.path().filename();
        if (!isPicture(name) || present(folder / name)) {
            continue;
        }
        fs::create_symlink(fs::absolute(entry.path()), folder / name, code);
        if (code) {
            return fail(error, "cannot link " + (folder / name).string(), code);
        }
    }
    const fs::path settings = folder / "ravola.ini";
    if (!present(settings) && fs::exists(installed / "ravola.ini", code)) {
        fs::copy_file(installed / "ravola.ini", settings, code);
        if (code) {
            return fail(error, "cannot copy " + settings.string(), code);
        }
        fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, code);
    }
    return true;
}
