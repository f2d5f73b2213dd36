#include "platform/files/paths/resolve.h"

#include <sys/stat.h>

#include "platform/files/critical.h"
#include "platform/files/names/dos_names.h"
#include "platform/files/paths/read_only_trees.h"
#include "platform/files/paths/ready_drives.h"

namespace files {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

bool is_directory(const std::string& host_path) {
    struct stat status {};
    return stat(host_path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void go_up(Place& place, const std::string& root) {
    if (place.dos.empty()) return;
    place.dos.pop_back();
    if (place.dos.empty()) {
        place.host = root;
    } else {
        place.host.erase(place.host.rfind('/'));
    }
}

// A walk down a path takes the reports of the watched directories once and stats each directory
// once: the reading of a directory's table, which the next step needs anyway, is also what
// proves that the entry found for it is a directory.
struct Walk {
    Place& place;
    std::shared_ptr<const Names> names;  // the table of place.host, once read
    bool unchecked = false;              // place.host is not yet known to be a directory
    bool on_disk = false;                // a directory of the drive has been found on the disk
    bool keepable = true;                // every table passed through is watched
    std::vector<std::pair<std::pair<dev_t, ino_t>, uint64_t>> passed{};  // tables and versions

    Error read_names(PathState& state) {
        if (names) return ok;
        if (directory_names(state.tables, place.host, names, true) != ok) return path_not_found;
        unchecked = false;
        on_disk = true;
        return ok;
    }
    Error check() {
        if (!unchecked) return ok;
        if (!is_directory(place.host)) return path_not_found;
        unchecked = false;
        on_disk = true;
        return ok;
    }
    Error go_down(PathState& state, const std::string& part) {
        std::string name;
        if (!dos_component(part, false, name)) return path_not_found;
        if (Error error = read_names(state); error != ok) return error;
        const DirectoryTables& tables = state.tables;
        passed.emplace_back(tables.last_key, tables.last_version);
        if (!table_unchanged(tables, tables.last_key, tables.last_version)) keepable = false;
        std::optional<ShortName> found = names->find_short(name);
        if (!found) return path_not_found;
        place.host = host_join(place.host, found->host);
        place.dos.push_back(name);
        names.reset();
        unchecked = true;
        return ok;
    }
};

// The last step of a walk: the directory reached is one, and its table when asked for.
Error finish_walk(PathState& state, Walk& walk, std::shared_ptr<const Names>* names) {
    if (names == nullptr) {
        if (Error error = walk.check(); error != ok) return error;
    }
    if (dos_directory_length(walk.place.dos) > longest_dos_directory) return path_not_found;
    if (names == nullptr) return ok;
    if (Error error = walk.read_names(state); error != ok) return error;
    *names = std::move(walk.names);
    return ok;
}

// The steps of a walk from where it starts.
Error walk_parts(PathState& state, const DosPath& path, size_t count, Walk& walk,
                 std::shared_ptr<const Names>* names) {
    const std::string& root = state.drives[path.drive].root;
    for (size_t i = 0; i < count && i < path.parts.size(); ++i) {
        const std::string& part = path.parts[i];
        if (part == ".") continue;
        if (part == "..") {
            if (Error error = walk.check(); error != ok) return error;
            go_up(walk.place, root);
            walk.names.reset();
            continue;
        }
        if (Error error = walk.go_down(state, part); error != ok) return error;
    }
    return finish_walk(state, walk, names);
}

// The key a walk of the first count components of a path is kept under: empty for a walk not
// kept (relative, or through "." or "..").
std::string walk_key(const DosPath& path, size_t count) {
    std::string key;
    if (!path.absolute) return key;
    for (size_t i = 0; i < count && i < path.parts.size(); ++i) {
        const std::string& part = path.parts[i];
        if (part == "." || part == "..") return std::string();
        key += '\\';
        key += part;
    }
    return key;
}

// A kept walk of that key, when the tables it went through stand unchanged.
const WalkMemo* kept_walk(const PathState& state, int drive, const std::string& key) {
    for (const WalkMemo& memo : state.walks.kept) {
        if (memo.drive != drive || memo.components != key) continue;
        for (const auto& [table, version] : memo.passed) {
            if (!table_unchanged(state.tables, table, version)) return nullptr;
        }
        return &memo;
    }
    return nullptr;
}

// Keeps a walk in the place of an older one of the same key, else in the place kept longest.
void keep_walk(PathState& state, int drive, const std::string& key, const Walk& walk) {
    WalkMemo* slot = nullptr;
    for (WalkMemo& memo : state.walks.kept) {
        if (memo.drive == drive && memo.components == key) slot = &memo;
    }
    if (slot == nullptr) {
        slot = &state.walks.kept[state.walks.next];
        state.walks.next = (state.walks.next + 1) % kept_walks;
    }
    WalkMemo& memo = *slot;
    memo.drive = drive;
    memo.components = key;
    memo.dos = walk.place.dos;
    memo.host = walk.place.host;
    memo.passed = walk.passed;
    memo.reached = state.tables.last_key;
}

// Walks the components of a path into place; names, when asked for, gets the table of the
// directory reached. on_disk tells whether the walk found a directory of the drive on the disk,
// which shows that the drive's root is there.
Error walk(PathState& state, const DosPath& path, size_t count, Place& place,
           std::shared_ptr<const Names>* names, bool& on_disk) {
    take_reports(state.tables);
    // A walk to a directory whose table is wanted is kept, and taken again while it leads to
    // the same directory; otherwise it is made again from the start.
    std::string key = names != nullptr ? walk_key(path, count) : std::string();
    if (const WalkMemo* memo = key.empty() ? nullptr : kept_walk(state, path.drive, key)) {
        place.drive = path.drive;
        place.dos = memo->dos;
        place.host = memo->host;
        Walk walk{place, nullptr};
        walk.unchecked = true;
        if (finish_walk(state, walk, names) == ok && state.tables.last_key == memo->reached) {
            on_disk = true;
            return ok;
        }
    }
    const Drive& drive = state.drives[path.drive];
    place.drive = path.drive;
    if (path.absolute) {
        place.dos.clear();
        place.host = drive.root;
    } else {
        place.dos = drive.current;
        place.host = drive.current_host;
    }
    Walk walk{place, nullptr};
    Error error = walk_parts(state, path, count, walk, names);
    on_disk = walk.on_disk;
    if (error == ok && !key.empty() && walk.keepable && !walk.passed.empty()) {
        keep_walk(state, path.drive, key, walk);
    }
    return error;
}

}  // namespace

std::string PathEntry::host_path() const {
    return host_join(directory.host, found->host);
}

Error parse_dos_path(const PathState& state, std::string_view text, DosPath& path) {
    text = text.substr(0, text.find('\0'));
    if (text.size() > longest_dos_path) return path_not_found;
    path = DosPath{};
    path.drive = state.current_drive;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = text[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z') return invalid_drive;
        path.drive = letter - 'A';
        text.remove_prefix(2);
    }
    if (!state.drives[path.drive].mapped) return invalid_drive;
    if (!text.empty() && is_separator(text[0])) {
        path.absolute = true;
        text.remove_prefix(1);
    }
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !is_separator(text[end])) ++end;
        if (end == 0) return path_not_found;  // two separators in a row
        path.parts.emplace_back(text.substr(0, end));
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
        if (text.empty()) path.trailing_separator = true;
    }
    return ok;
}

Error walk_directories(PathState& state, const DosPath& path, size_t count, Place& place) {
    bool on_disk = false;
    return walk(state, path, count, place, nullptr, on_disk);
}

namespace {

Error find_entry(PathState& state, std::string_view text, Access access, bool wildcards,
                 PathEntry& entry) {
    DosPath path;
    if (Error error = parse_dos_path(state, text, path); error != ok) return error;
    bool has_last = !path.parts.empty() && !path.trailing_separator;
    size_t directories = has_last ? path.parts.size() - 1 : path.parts.size();
    std::string name;  // the last component as DOS reads it, when it is a valid one
    bool names_needed = false;
    if (has_last) {
        const std::string& last = path.parts.back();
        names_needed = last != "." && last != ".." && dos_component(last, wildcards, name);
    }
    // A drive whose root is missing raises its critical error before anything else is said
    // about the path; a walk that found one of its directories has shown the root there.
    auto walk_path = [&](bool& on_disk) {
        entry = PathEntry{};
        return walk(state, path, directories, entry.directory,
                    names_needed ? &entry.names : nullptr, on_disk);
    };
    bool on_disk = false;
    Error error = walk_path(on_disk);
    if (access != Access::quiet && !(error == ok && on_disk)) {
        if (Error not_ready = ensure_ready(state, path.drive, access == Access::writing);
            not_ready != ok) {
            return not_ready;
        }
        if (error != ok) error = walk_path(on_disk);
    }
    if (error != ok) return error;
    if (!has_last) return ok;
    entry.last = path.parts.back();
    if (entry.is_dot()) return ok;
    if (!names_needed) return file_not_found;
    entry.name = std::move(name);
    if (has_wildcards(entry.name)) return ok;
    if (const std::string* source_host = read_source_host(state, entry.name)) {
        entry.found = entry.names->find_short(entry.name);  // mostly the same host name there
        if (!entry.found || entry.found->host != *source_host) {
            entry.found = entry.names->find_host(*source_host);
        }
    } else {
        entry.found = entry.names->find_short(entry.name);
    }
    return ok;
}

}  // namespace

Error resolve_entry(PathState& state, std::string_view text, Access access, bool wildcards,
                    PathEntry& entry) {
    Error error = find_entry(state, text, access, wildcards, entry);
    if (error != ok || access != Access::writing) return error;
    return ensure_writable_tree(state, entry);
}

size_t dos_directory_length(const std::vector<std::string>& dos) {
    size_t length = dos.empty() ? 1 : 0;
    for (const std::string& name : dos) length += name.size() + 1;
    return length;
}

std::string dos_directory_text(const std::vector<std::string>& dos) {
    std::string text;
    for (const std::string& name : dos) text += "\\" + name;
    return text.empty() ? "\\" : text;
}

bool dos_components_of(PathState& state, int drive, const std::string& host_below_root,
                       std::vector<std::string>& dos) {
    const std::string& root = state.drives[drive].root;
    dos.clear();
    std::string host = root;
    size_t start = 0;
    take_reports(state.tables);
    while (start < host_below_root.size()) {
        size_t end = host_below_root.find('/', start);
        if (end == std::string::npos) end = host_below_root.size();
        std::string host_name = host_below_root.substr(start, end - start);
        start = end + 1;
        if (host_name.empty() || host_name == ".") continue;
        std::shared_ptr<const Names> names;
        if (directory_names(state.tables, host, names, true) != ok) return false;
        std::optional<ShortName> found = names->find_host(host_name);
        if (!found) return false;
        dos.emplace_back(found->short_name);
        host = host_join(host, host_name);
    }
    return true;
}

}  // namespace files
