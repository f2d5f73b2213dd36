/*
 * Turns host paths into a drive, short names and a host path that begins with that drive's root.
 * Every lookup gathers the roots that hold the path, longest first, and takes the first one whose
 * directory tables give a short name for each component within the DOS length limit. Text typed at
 * a prompt and the working directory both go through this lookup, and the working directory may
 * claim an unmapped drive letter when it fails. The drives and their tables are shared through
 * PathState.
 */
#include "platform/files/paths/host_places.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/files/paths/drives.h"
#include "platform/files/paths/resolve.h"

namespace files {

namespace {

constexpr int first_free_letter = 3;  // D:

struct Candidate {
    size_t root_length = 0;
    int drive = 0;
    std::string below;  // the path below the root, without a leading slash
};

// Gives an empty string when the path cannot be resolved, for instance because it is missing;
// below_root then matches nothing with it.
std::string canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

bool below_root(const std::string& root, const std::string& path, std::string& below) {
    if (root.empty() || path.empty()) return false;
    if (root == "/") {
        below = path.substr(1);
        return true;
    }
    if (path == root) {
        below.clear();
        return true;
    }
    // The slash after the root keeps a mere common beginning from matching: root "/home/me" holds
    // "/home/me/a", with "a" below it, but not "/home/men".
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        below = path.substr(root.size() + 1);
        return true;
    }
    return false;
}

// Tries both spellings of each root against both spellings of the path, so one drive can appear up
// to four times, perhaps with different paths below its root.
std::vector<Candidate> candidates(const PathState& state, const std::string& host_path) {
    std::string paths[2] = {clean_host_path(host_path), canonical(host_path)};
    std::vector<Candidate> found;
    for (int drive = 0; drive < drive_count; ++drive) {
        const Drive& entry = state.drives[drive];
        if (!entry.mapped) continue;
        // A root left unresolved at start is resolved again on each call, and the result is not
        // stored in the state.
        std::string roots[2] = {
            entry.root, entry.resolved_root.empty() ? canonical(entry.root) : entry.resolved_root};
        for (const std::string& root : roots) {
            for (const std::string& path : paths) {
                Candidate candidate{root.size(), drive, {}};
                if (below_root(root, path, candidate.below)) found.push_back(candidate);
            }
        }
    }
    // Being stable, the sort leaves roots of equal length in drive order, and within a drive the
    // path as written before the resolved one.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.root_length > b.root_length;
    });
    return found;
}

}  // namespace

bool locate_host_path(PathState& state, const std::string& host_path, bool is_directory,
                      HostPlace& place) {
    // A directory, or any path with a final slash, is only found where the host finds a
    // directory: "deep.txt/" names no file.
    if (is_directory || (!host_path.empty() && host_path.back() == '/')) {
        struct stat status {};
        if (stat(host_path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    }
    for (const Candidate& candidate : candidates(state, host_path)) {
        std::vector<std::string> dos;
        if (!dos_components_of(state, candidate.drive, candidate.below, dos)) continue;
        std::vector<std::string> directory = dos;
        // For a file only its directory counts towards the limit: HOME, ME and A.TXT are measured
        // as "\HOME\ME", 8 characters.
        if (!is_directory && !directory.empty()) directory.pop_back();
        if (dos_directory_length(directory) > longest_dos_directory) continue;
        place.drive = candidate.drive;
        place.dos = std::move(dos);
        const std::string& root = state.drives[candidate.drive].root;
        // The root as mapped is used even when the resolved one matched, because walking up with
        // ".." cuts names off this path until it is back at the drive's root.
        place.host = candidate.below.empty() ? root : host_join(root, candidate.below);
        return true;
    }
    return false;
}

TypedPath read_host_text(PathState& state, const std::string& text, std::string& dos) {
    std::string clean = clean_host_path(text);
    if (clean.empty() || clean == "/") return TypedPath::dos;
    size_t slash = clean.rfind('/');
    std::string parent = slash == 0 ? std::string("/") : clean.substr(0, slash);
    // The text as written, so that a final slash asks the host for a directory.
    struct stat status {};
    bool exists = stat(text.c_str(), &status) == 0;
    if (!exists) {
        struct stat parent_status {};
        // A missing name right below "/" stays a DOS path, since a leading slash is also a DOS
        // separator; deeper down, an existing parent directory marks the text as a host path.
        if (slash == 0 || stat(parent.c_str(), &parent_status) != 0 ||
            !S_ISDIR(parent_status.st_mode))
            return TypedPath::dos;
    }
    HostPlace place;
    if (exists && locate_host_path(state, clean, S_ISDIR(status.st_mode), place)) {
        dos = dos_text(place);
        return TypedPath::host_on_drive;
    }
    if (!exists && locate_host_path(state, parent, true, place)) {
        dos = dos_text(place);
        // The text of a drive's root already ends in a backslash, so "C:\" gets none while
        // "C:\DIR" does. The new name is appended as typed, because a missing entry has no short
        // name to look up.
        if (dos.back() != '\\') dos += '\\';
        dos += clean.substr(slash + 1);
        return TypedPath::host_on_drive;
    }
    // Reached when the lookup failed: with no candidate the path is on no drive, otherwise some
    // root holds it but gave no usable DOS path.
    return candidates(state, exists ? clean : parent).empty() ? TypedPath::host_on_no_drive
                                                              : TypedPath::host_too_deep;
}

std::string dos_text(const HostPlace& place) {
    return std::string(1, static_cast<char>('A' + place.drive)) + ":" +
           dos_directory_text(place.dos);
}

void resolve_roots(Drives& drives) {
    for (Drive& drive : drives) {
        if (drive.mapped) drive.resolved_root = canonical(drive.root);
    }
}

bool place_working_directory(PathState& state, const std::string& host_working_directory,
                             std::string& message) {
    struct stat status {};
    std::string clean = clean_host_path(host_working_directory);
    if (clean.empty() || stat(clean.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        message = "the working directory no longer exists";
        return false;
    }
    HostPlace place;
    // The place is moved from only after success, and its host path and short names must be stored
    // together, since relative walks start from both.
    if (locate_host_path(state, host_working_directory, true, place)) {
        state.current_drive = place.drive;
        state.drives[place.drive].current = std::move(place.dos);
        state.drives[place.drive].current_host = std::move(place.host);
        return true;
    }
    for (int drive = first_free_letter; drive < drive_count; ++drive) {
        Drive& free_drive = state.drives[drive];
        if (free_drive.mapped) continue;
        // Starts from a fresh Drive so that nothing of the unmapped entry remains; the list of
        // short names stays empty, which makes the working directory the root of the new drive.
        free_drive = Drive{};
        free_drive.mapped = true;
        free_drive.root = clean;
        free_drive.resolved_root = canonical(clean);
        free_drive.current_host = clean;
        state.current_drive = drive;
        return true;
    }
    message = "no drive holds the working directory " + clean +
              " and no drive letter from D: to Z: is free for it";
    return false;
}

}  // namespace files
