#pragma once
// A move between two host file systems under one drive, done as mv does it: the data, mode,
// owner, times and stored attributes go to the new place, then the old entry goes.
#include <string>

namespace files {

// Moves a file or link; returns 0 or an errno, and leaves nothing behind at the new place when
// it fails.
int move_across_file_systems(const std::string& old_host, const std::string& new_host);

}  // namespace files
