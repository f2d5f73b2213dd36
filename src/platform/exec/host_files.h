#pragma once
// What a host path is, as the bridge asks it: whether an entry stands there at all (a FIFO or a
// link that leads nowhere is one), whether it is a regular file, and whether it may be run.
#include <string>

namespace exec {

// True when an entry stands at the path, whatever its kind; a link is not followed.
bool entry_exists(const std::string& host);
// True when the path leads, through any links, to a regular file.
bool is_regular_file(const std::string& host);
// True when the path leads to a regular file the process may execute.
bool is_executable_file(const std::string& host);

}  // namespace exec
