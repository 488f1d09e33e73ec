#include "UserFolder.h"

#include <optional>
#include <system_error>
#include <utility>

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

using Kind = SettingsProblem::Kind;

// Why the folder could not be made or filled: the line for standard error
// and the problem for the user.
struct Failure {
    std::string message;
    SettingsProblem problem;
};

bool fail(std::string* error, SettingsProblem* problem, Failure failure) {
    if (error != nullptr) {
        *error = std::move(failure.message);
    }
    if (problem != nullptr) {
        *problem = std::move(failure.problem);
    }
    return false;
}

// A failed filesystem call on `about`: "<what>: <the system's text>", and
// the problem it stands for, naming `about`.
bool fail(std::string* error, SettingsProblem* problem, const std::string& what,
          const std::error_code& code, const fs::path& about) {
    return fail(error, problem,
                {what + ": " + code.message(),
                 SettingsProblem::fromError(code.value(), Kind::NoPermission, about)});
}

// The nearest of `folder` and its parents that is there: where making
// `folder` needs the permission to write.
fs::path nearestPresent(const fs::path& folder) {
    fs::path up = folder;
    std::error_code code;
    while (up.has_relative_path() &&
           fs::symlink_status(up, code).type() == fs::file_type::not_found) {
        up = up.parent_path();
    }
    return up;
}

// What stands in the way of making `folder`: the first part of its path
// that is there but is not a folder (a file, a link to one, or a link to
// nothing), with the words for standard error. Nothing when every part is
// a folder or not there yet; the system's own reason is reported then, if
// making it fails.
std::optional<Failure> obstacle(const fs::path& folder) {
    // From the root as a whole: Windows' drive name alone ("C:") is no
    // folder that can be asked about.
    fs::path part = folder.root_path();
    for (const fs::path& name : folder.relative_path()) {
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
            const std::string link =
                "a link to " + fs::read_symlink(part, code).string() + ", which does not exist";
            return Failure{part.string() + " is " + link,
                           {Kind::InTheWay, part, link, SettingsProblem::Entry::DanglingLink}};
        }
        return Failure{part.string() + " is not a folder",
                       {Kind::InTheWay, part, "not a folder", SettingsProblem::Entry::File}};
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
bool relink(const fs::path& link, const fs::path& target, std::string* error,
            SettingsProblem* problem) {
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
    return !code ||
           fail(error, problem, "cannot relink " + link.string(), code, link.parent_path());
}

} // namespace

UserFolder::Location UserFolder::locate(const char* xdgDataHome, const char* home) {
    if (absolute(xdgDataHome)) {
        return {fs::path(xdgDataHome) / "ravola", {}, {}};
    }
    if (absolute(home)) {
        return {fs::path(home) / ".local" / "share" / "ravola", {}, {}};
    }
    const auto none = [](std::string why) { return Location{{}, why, {Kind::NoHome, {}, why}}; };
    if (home == nullptr) {
        return none("HOME is not set");
    }
    if (*home == '\0') {
        return none("HOME is empty");
    }
    return none("HOME is not an absolute path: " + std::string(home));
}

bool UserFolder::prepare(const fs::path& folder, const fs::path& installed, std::string* error,
                         SettingsProblem* problem, Pictures pictures) {
    if (std::optional<Failure> why = obstacle(folder)) {
        why->message = "cannot make " + folder.string() + ": " + why->message;
        return fail(error, problem, std::move(*why));
    }
    std::error_code code;
    const fs::path above = nearestPresent(folder);
    fs::create_directories(folder, code);
    if (code) {
        return fail(error, problem, "cannot make " + folder.string(), code, above);
    }
    fs::directory_iterator entries(installed, code);
    if (code) {
        return fail(error, problem, "cannot read " + installed.string(), code, installed);
    }
    for (const fs::directory_entry& entry : entries) {
        const fs::path name = entry.path().filename();
        if (!isPicture(name)) {
            continue;
        }
        const fs::path link = folder / name;
        const fs::path target = fs::absolute(entry.path());
        if (!present(link) && pictures == Pictures::Copy) {
            fs::copy_file(entry.path(), link, code);
            if (code) {
                return fail(error, problem, "cannot copy " + link.string(), code, folder);
            }
        } else if (!present(link)) {
            fs::create_symlink(target, link, code);
            if (code) {
                return fail(error, problem, "cannot link " + link.string(), code, folder);
            }
        } else if (pictures == Pictures::Link && isStaleLinkOfOurs(link, installed) &&
                   !relink(link, target, error, problem)) {
            return false;
        }
    }
    const fs::path settings = folder / "ravola.ini";
    if (!present(settings) && fs::exists(installed / "ravola.ini", code)) {
        fs::copy_file(installed / "ravola.ini", settings, code);
        if (code) {
            return fail(error, problem, "cannot copy " + settings.string(), code, folder);
        }
        fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, code);
    }
    return true;
}
