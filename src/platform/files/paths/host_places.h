#pragma once
// Host paths seen from DOS: the drive whose root holds a host path (the longest such root) and
// the short names below it, for start-up's current directory and the environment block.
#include <string>
#include <vector>

#include "platform/files/paths/path_state.h"

namespace files {

struct HostPlace {
    int drive = 0;                 // 0 = A
    std::vector<std::string> dos;  // short names from the drive's root
    std::string host;              // the host path, starting with the drive's root
};

// Finds a host path on the drives, trying the longest matching root first; for a directory its
// DOS path must be within 64 characters, for a file that of its directory. Roots and path are
// compared as written and with links resolved.
bool locate_host_path(PathState& state, const std::string& host_path, bool is_directory,
                      HostPlace& place);

// Reads a text typed at a path prompt as a host path (see Files::typed_path), the DOS path of a
// host path on a drive into dos; TypedPath::dos when the text is no host path.
TypedPath read_host_text(PathState& state, const std::string& text, std::string& dos);

// "C:\DIR\FILE" of a place.
std::string dos_text(const HostPlace& place);

// Resolves the links of every mapped root once, for the host paths placed on the drives later.
void resolve_roots(Drives& drives);

// Sets the current drive and directory from the host working directory; when no drive holds it
// within 64 characters, maps it to the first free letter from D: on. False, with message set,
// when the directory no longer exists or no letter is free for it.
bool place_working_directory(PathState& state, const std::string& host_working_directory,
                             std::string& message);

}  // namespace files
