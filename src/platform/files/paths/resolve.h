#pragma once
// DOS paths on the host: a drive letter and colon (optional), components separated by "\" or
// "/", "." and ".." (never above the root), relative to the drive's current directory. Each
// component is read as DOS reads it (upper case, cut to 8.3) and matched against the short names
// of its directory, so a DOS path names exactly one host entry.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/paths/path_state.h"
#include "platform/files/vocabulary.h"

namespace files {

constexpr size_t longest_dos_path = 127;      // the text given, without its NUL
constexpr size_t longest_dos_directory = 64;  // "\DIR\SUB", the leading backslash included

struct DosPath {
    int drive = 0;                   // 0 = A
    bool absolute = false;           // starts at the root
    std::vector<std::string> parts;  // the components as written
    bool trailing_separator = false;
};

// A directory reached on a drive.
struct Place {
    int drive = 0;
    std::vector<std::string> dos;  // short names from the root
    std::string host;              // host path
};

// The last component of a path in the directory that holds it.
struct PathEntry {
    Place directory;
    std::string last;  // the last component as written; empty when none
    std::string name;  // as DOS reads it ("NAME.EXT"); empty for none, "." and ".."
    std::shared_ptr<const Names> names;  // the directory's short names
    std::optional<ShortName> found;      // the host entry of that name, empty when there is none

    std::string host_path() const;  // of the found entry
    bool is_dot() const { return last == "." || last == ".."; }
};

enum class Access {
    reading,  // drive not ready is raised as a critical error
    writing,  // the same, marked as a write; the tree of a read-only drive is write protected
    quiet,    // no critical error: a missing root is just a failure
};

// Reads the drive and components of a DOS path; invalid_drive for an unmapped letter.
Error parse_dos_path(const PathState& state, std::string_view text, DosPath& path);

// Walks the first count components of a path, each of which must name a directory.
Error walk_directories(PathState& state, const DosPath& path, size_t count, Place& place);

// Finds the last component of a path: wildcards are allowed in it only for a search, which then
// gets no found entry. For writing, a path that lies in a read-only drive's tree by another road
// raises "write protect" (read_only_trees.h).
Error resolve_entry(PathState& state, std::string_view text, Access access, bool wildcards,
                    PathEntry& entry);

// "\DIR\SUB" of a place, "\" for the root, and its length.
std::string dos_directory_text(const std::vector<std::string>& dos);
size_t dos_directory_length(const std::vector<std::string>& dos);

// The short names of the components of a host path below a drive's root (given relative to
// it); false when one cannot be found.
bool dos_components_of(PathState& state, int drive, const std::string& host_below_root,
                       std::vector<std::string>& dos);

}  // namespace files
