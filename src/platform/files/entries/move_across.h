#pragma once
// A move between two host file systems under one drive. The copy is written under a temporary
// hidden name in the destination directory with the source's data, owner where allowed, every
// extended attribute, mode and times; it is on the device before it takes its real name (never
// replacing an entry), the directory is synced, and only then does the source go. A failure at
// any step removes the copy and keeps the source.
#include <string>

namespace files {

// Moves a file or link; returns 0 or an errno, and leaves nothing behind at the new place when
// it fails. temporary_name gets the host name the copy was written under, when there was one:
// it was made and is gone again, whatever the outcome.
int move_across_file_systems(const std::string& old_host, const std::string& new_host,
                             std::string& temporary_name);

}  // namespace files
