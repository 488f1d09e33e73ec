#include "UserFolder.h"

#include <optional>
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

bool fail(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what;
    }
    return false;
}

bool fail(std::string* error, const std::string& what, const std::error_code& code) {
    return fail(error, what + ": " + code.message());
}

// What stands in the way of making `folder`: the first part of its path
// that is there but is not a folder (a file, a link to one, or a link to
// nothing). Nothing when every part is a folder or not there yet; the
// system's own reason is reported then, if making it fails.
std::optional<std::string> obstacle(const fs::path& folder) {
    fs::path part;
    for (const fs::path& name : folder) {
        part /= name;
        std::error_code code;
        const fs::file_status entry = fs::symlink_status(part, code);
        if (code || entry.type() == fs::file_type::not_found) {
            return std::nullopt;
        }
        const fs::file_status target = fs::status(part, code);
        if (fs::is_directory(target)) {
            continue;
        }
        if (fs::is_symlink(entry) && target.type() == fs::file_type::not_found) {
            return part.string() + " is a link to " + fs::read_symlink(part, code).string() +
                   ", which does not exist";
        }
        return part.string() + " is not a folder";
    }
    return std::nullopt;
}

// Whether `link` is a link of ours left dangling by an install that moved
// (an older prefix): an absolute link to a picture of the same name in a
// folder named as the installed one (".../share/ravola/Button1.gif"), which
// is not there any more. A user's own link ends elsewhere or still works.
bool isStaleLinkOfOurs(const fs::path& link, const fs::path& installed) {
    std::error_code code;
    if (!fs::is_symlink(fs::symlink_status(link, code)) ||
        fs::status(link, code).type() != fs::file_type::not_found) {
        return false;
    }
    const fs::path target = fs::read_symlink(link, code);
    const fs::path from = target.parent_path();
    const fs::path to = fs::absolute(installed, code);
    return !code && target.is_absolute() && target.filename() == link.filename() &&
           from.filename() == to.filename() &&
           from.parent_path().filename() == to.parent_path().filename();
}

// Points `link` at `target` in one step: a new link is made beside it and
// renamed over it.
bool relink(const fs::path& link, const fs::path& target, std::string* error) {
    fs::path fresh = link;
    fresh += ".relink";
    std::error_code code;
    if (fs::is_symlink(fs::symlink_status(fresh, code))) {
        fs::remove(fresh, code); // an interrupted relink's
    }
    fs::create_symlink(target, fresh, code);
    if (!code) {
        fs::rename(fresh, link, code);
        if (code) {
            std::error_code ignored;
            fs::remove(fresh, ignored);
        }
    }
    return !code || fail(error, "cannot relink " + link.string(), code);
}

} // namespace

UserFolder::Location UserFolder::locate(const char* xdgDataHome, const char* home) {
    if (absolute(xdgDataHome)) {
        return {fs::path(xdgDataHome) / "ravola", {}};
    }
    if (absolute(home)) {
        return {fs::path(home) / ".local" / "share" / "ravola", {}};
    }
    if (home == nullptr) {
        return {{}, "HOME is not set"};
    }
    if (*home == '\0') {
        return {{}, "HOME is empty"};
    }
    return {{}, "HOME is not an absolute path: " + std::string(home)};
}

bool UserFolder::prepare(const fs::path& folder, const fs::path& installed, std::string* error) {
    if (const std::optional<std::string> why = obstacle(folder)) {
        return fail(error, "cannot make " + folder.string() + ": " + *why);
    }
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
        if (!isPicture(name)) {
            continue;
        }
        const fs::path link = folder / name;
        const fs::path target = fs::absolute(entry.path());
        if (!present(link)) {
            fs::create_symlink(target, link, code);
            if (code) {
                return fail(error, "cannot link " + link.string(), code);
            }
        } else if (isStaleLinkOfOurs(link, installed) && !relink(link, target, error)) {
            return false;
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
