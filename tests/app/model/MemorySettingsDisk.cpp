/*
 * An in-memory SettingsDisk: a map from path to Node, where every operation first appends a step
 * name to `steps` and then answers from the failure and busy fields a test has set. A test can
 * script failures this way and afterwards check the exact order of the steps. createNew puts an
 * empty file into `nodes` at once and hands back a Pending for it. Its write fills the shared
 * bytes, its replace moves the node onto the target, and if it is destroyed unreplaced it erases
 * the node and records "delete". keepAs and replace copy the Node, so both names share one bytes
 * pointer; that shared pointer is what sameFile and removeIfSame treat as "the same file". Lock
 * objects answer from lockFails, exclusiveBusy and sharedBusy.
 */
#include "MemorySettingsDisk.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace fs = std::filesystem;
using Outcome = SettingsDisk::Outcome;

namespace {

// The name goes through u8string, which the standard defines as UTF-8, so step records such as
// "read ravola.ini" compare against narrow literals whatever the platform's native path encoding.
std::string nameOf(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

} // namespace

// One Lock is made per folderLock call and holds a reference back to the disk, so the disk must
// outlive every lock it hands out.
class MemorySettingsDisk::Lock final : public SettingsDisk::FolderLock {
public:
    explicit Lock(MemorySettingsDisk& disk) : disk_(disk) {}
    // lockFails is checked before exclusiveBusy, so Failed wins when both are set; exclusiveBusy
    // is never counted down, so every exclusive attempt stays Busy until the test clears it.
    Outcome tryExclusive() override {
        disk_.steps.push_back("lock exclusive");
        return disk_.lockFails       ? Outcome::Failed
               : disk_.exclusiveBusy ? Outcome::Busy
                                     : Outcome::Done;
    }
    // Unlike the exclusive lock, sharedBusy counts down: with sharedBusy = 2 the first two shared
    // attempts are Busy and the third is Done.
    Outcome tryShared() override {
        disk_.steps.push_back("lock shared");
        if (disk_.lockFails) {
            return Outcome::Failed;
        }
        if (disk_.sharedBusy > 0) {
            --disk_.sharedBusy;
            return Outcome::Busy;
        }
        return Outcome::Done;
    }
    void release() override { disk_.steps.push_back("release"); }

private:
    MemorySettingsDisk& disk_;
};

class MemorySettingsDisk::Pending final : public SettingsDisk::NewFile {
public:
    Pending(MemorySettingsDisk& disk, fs::path path) : disk_(disk), path_(std::move(path)) {}
    // A replaced file has already been moved to its target and erased under path_, so only an
    // unused new file is recorded and removed here.
    ~Pending() override {
        if (!replaced_) {
            disk_.steps.push_back("delete");
            disk_.nodes.erase(path_);
        }
    }
    // The Found passed in is kept in accessGiven so a test can check what the save said it was
    // replacing.
    bool takeAccess(const Found& replaced, Error& error) override {
        disk_.steps.push_back("access");
        disk_.accessGiven = replaced;
        return answer(disk_.accessFails, error);
    }
    // The bytes are stored before writeFails is consulted, so a failing write still leaves its
    // bytes in the node; at() throws if path_ has already left the map.
    bool write(std::string_view bytes, Error& error) override {
        disk_.steps.push_back("write");
        *disk_.nodes.at(path_).bytes = bytes;
        return answer(disk_.writeFails, error);
    }
    // replaceBusy is counted down before replaceFails is looked at: with replaceBusy = 1 the first
    // replace is Busy with EACCES, and the next goes on to replaceFails or success.
    Outcome replace(const fs::path& target, Error& error) override {
        disk_.steps.push_back("replace " + nameOf(target));
        if (disk_.replaceBusy > 0) {
            --disk_.replaceBusy;
            error = {EACCES, "Access is denied"};
            return Outcome::Busy;
        }
        if (!answer(disk_.replaceFails, error)) {
            return Outcome::Failed;
        }
        // Copying the Node shares its bytes pointer with the target, overwriting whatever node was
        // there; erasing the temporary name and setting replaced_ keeps the destructor from
        // deleting it.
        disk_.nodes[target] = disk_.nodes.at(path_);
        disk_.nodes.erase(path_);
        replaced_ = true;
        return Outcome::Done;
    }

private:
    // True when no failure was asked for; `error` is written only on failure.
    static bool answer(const std::optional<Error>& failure, Error& error) {
        if (failure) {
            error = *failure;
        }
        return !failure;
    }

    MemorySettingsDisk& disk_;
    fs::path path_;
    bool replaced_ = false;
};

// Only the disk contents and the records are cleared; the failure fields and counters such as
// createTaken and sharedBusy keep their values. looks_ goes back to 0 so onLook numbering
// restarts.
void MemorySettingsDisk::startOver() {
    nodes.clear();
    steps.clear();
    created.clear();
    pauses.clear();
    accessGiven.reset();
    looks_ = 0;
}

void MemorySettingsDisk::putFile(const fs::path& path, std::string bytes,
                                 std::optional<Access> access) {
    // Each put file gets a fresh bytes pointer, so two put files are never sameFile even with
    // equal contents.
    nodes[path] = {Kind::File, std::make_shared<std::string>(std::move(bytes)), {}, access};
}

void MemorySettingsDisk::putKind(const fs::path& path, Kind kind) {
    nodes[path] = {kind, nullptr, {}, std::nullopt};
}

void MemorySettingsDisk::putLink(const fs::path& path, const fs::path& target) {
    nodes[path] = {Kind::SymbolicLink, nullptr, target, std::nullopt};
}

std::optional<std::string> MemorySettingsDisk::bytesAt(const fs::path& path) const {
    const auto it = nodes.find(path);
    if (it == nodes.end() || it->second.kind != Kind::File) {
        return std::nullopt;
    }
    return *it->second.bytes;
}

// Sameness is identity of the non-null bytes pointer, set up only by keepAs or replace copying a
// node; links and kinds without bytes are never the same as anything.
bool MemorySettingsDisk::sameFile(const fs::path& a, const fs::path& b) const {
    const auto first = nodes.find(a);
    const auto second = nodes.find(b);
    return first != nodes.end() && second != nodes.end() && first->second.bytes &&
           first->second.bytes == second->second.bytes;
}

// Only direct children match, by comparing parent_path; sorting gives a stable list to compare
// against.
std::vector<std::string> MemorySettingsDisk::namesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& [path, node] : nodes) {
        if (path.parent_path() == folder) {
            names.push_back(nameOf(path));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// onLook runs before the count and the step are updated, so it receives how many looks came
// earlier (0 on the first) and can alter `nodes` before this look reads them.
SettingsDisk::Found MemorySettingsDisk::look(const fs::path& path) {
    if (onLook) {
        onLook(looks_);
    }
    ++looks_;
    steps.push_back("look " + nameOf(path));
    const auto it = nodes.find(path);
    if (it == nodes.end()) {
        return {};
    }
    return {it->second.kind, it->second.access};
}

// linkFails is consulted before the path is looked up, and no step is recorded for link reads.
SettingsDisk::Link MemorySettingsDisk::readLink(const fs::path& path, fs::path& target,
                                                Error& error) {
    if (const auto failure = linkFails.find(path); failure != linkFails.end()) {
        error = failure->second;
        return Link::Failed;
    }
    const auto it = nodes.find(path);
    if (it == nodes.end() || it->second.kind != Kind::SymbolicLink) {
        return Link::None;
    }
    target = it->second.target;
    return Link::Points;
}

// The checks run in a fixed order: step recorded, then notOpened, readFails, missing, folder. At
// most limit + 1 bytes come back, so the caller can tell an oversized file: with limit 10 and 15
// bytes stored it gets 11.
SettingsDisk::Read MemorySettingsDisk::readAtMost(const fs::path& path, std::uintmax_t limit,
                                                  std::string& bytes, Error& error) {
    steps.push_back("read " + nameOf(path));
    if (const auto failure = notOpened.find(path); failure != notOpened.end()) {
        error = failure->second;
        return Read::NotOpened;
    }
    if (const auto failure = readFails.find(path); failure != readFails.end()) {
        error = failure->second;
        return Read::Failed;
    }
    const auto it = nodes.find(path);
    if (it == nodes.end()) {
        return Read::Missing;
    }
    if (it->second.kind == Kind::Folder) {
        return Read::Folder;
    }
    bytes = it->second.bytes ? it->second.bytes->substr(0, limit + 1) : std::string();
    return Read::Read;
}

// The folder is ignored; every call gets a new Lock over the same disk state.
std::unique_ptr<SettingsDisk::FolderLock> MemorySettingsDisk::folderLock(const fs::path&) {
    return std::make_unique<Lock>(*this);
}

std::vector<fs::path> MemorySettingsDisk::entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& [path, node] : nodes) {
        if (path.parent_path() == folder) {
            entries.push_back(path);
        }
    }
    return entries;
}

// The entry is erased unconditionally; only the "offer" step shows it was asked.
void MemorySettingsDisk::removeIfUnheld(const fs::path& path) {
    steps.push_back("offer " + nameOf(path));
    nodes.erase(path);
}

std::unique_ptr<SettingsDisk::NewFile>
MemorySettingsDisk::createNew(const fs::path& path, Outcome& outcome, Error& error) {
    // The path is recorded before any check, so `created` lists failed attempts too.
    steps.push_back("create");
    created.push_back(path);
    // An existing name also counts as Taken; std::max keeps createTaken at 0 in that case instead
    // of letting it go negative.
    if (nodes.count(path) != 0 || createTaken > 0) {
        createTaken = std::max(createTaken - 1, 0);
        error = {EEXIST, "File exists"};
        outcome = Outcome::Taken;
        return nullptr;
    }
    if (createFails) {
        error = *createFails;
        outcome = Outcome::Failed;
        return nullptr;
    }
    putFile(path, "");
    outcome = Outcome::Done;
    return std::make_unique<Pending>(*this, path);
}

SettingsDisk::Outcome MemorySettingsDisk::keepAs(const fs::path& file, const fs::path& name,
                                                 Error& error) {
    steps.push_back("keep " + nameOf(name));
    if (nodes.count(name) != 0) {
        error = {EEXIST, "File exists"};
        return Outcome::Taken;
    }
    if (keepFails) {
        error = *keepFails;
        return Outcome::Failed;
    }
    // The copy shares the bytes pointer, modelling a second hard link to `file`; at() throws if
    // `file` is absent.
    nodes[name] = nodes.at(file);
    return Outcome::Done;
}

bool MemorySettingsDisk::removeIfSame(const fs::path& name, const fs::path& file) {
    steps.push_back("drop " + nameOf(name));
    if (!sameFile(name, file)) {
        return false;
    }
    nodes.erase(name);
    return true;
}

// Nothing waits; the time is only recorded in `pauses`.
void MemorySettingsDisk::pause(std::chrono::milliseconds time) {
    steps.push_back("pause");
    pauses.push_back(time);
}
