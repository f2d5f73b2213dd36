/*
 * Guards writes by real location: links in the path are resolved and the result is compared with
 * the resolved root of each read-only drive. ensure_writable_tree applies this to an entry that a
 * walk has found, and puts a match before the critical-error hook.
 */
#include "platform/files/paths/read_only_trees.h"

#include <climits>
#include <cstdlib>

#include "platform/files/critical.h"

namespace files {

namespace {

std::string real_location(const std::string& host_path) {
    char resolved[PATH_MAX];
    return realpath(host_path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

bool lies_inside(const std::string& root, const std::string& path) {
    if (root.empty() || path.empty()) return false;
    if (root == "/") return true;
    // The character after the root must be a slash or the end: root "/mnt/a" holds "/mnt/a/x" but
    // not "/mnt/ab".
    return path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

bool any_read_only_drive(const PathState& state) {
    for (const Drive& drive : state.drives) {
        if (drive.mapped && drive.read_only) return true;
    }
    return false;
}

}  // namespace

int read_only_drive_holding(const PathState& state, const std::string& host_path) {
    if (!any_read_only_drive(state)) return -1;
    std::string real = real_location(host_path);
    // A path that cannot be resolved, such as a dangling link, counts as held by no drive.
    if (real.empty()) return -1;
    for (int drive = 0; drive < drive_count; ++drive) {
        const Drive& mapped = state.drives[drive];
        if (!mapped.mapped || !mapped.read_only) continue;
        // A root that was missing at start (a disk not in) is resolved when it is needed.
        std::string root =
            mapped.resolved_root.empty() ? real_location(mapped.root) : mapped.resolved_root;
        if (lies_inside(root, real)) return drive;
    }
    return -1;
}

Error ensure_writable_tree(PathState& state, const PathEntry& entry) {
    if (state.drives[entry.directory.drive].read_only || !any_read_only_drive(state)) return ok;
    int drive = -1;
    if (entry.found) drive = read_only_drive_holding(state, entry.host_path());
    // The directory is also tested when the entry was found outside such trees, so a link that
    // sits in a read-only tree but leads out of it is still protected.
    if (drive < 0) drive = read_only_drive_holding(state, entry.directory.host);
    while (drive >= 0) {
        if (!retry_after_critical_error(state.critical, drive, write_protect_code, true)) {
            return write_protect_error;
        }
    }
    return ok;
}

}  // namespace files
