#pragma once
// A finished file takes its real name for good: by a rename that never replaces an entry, and a
// sync of the directory that then holds the name.
#include <string>

namespace files {

// Gives the file at temporary_path the name host_path, which must be free: EEXIST, and the file
// left where it was, when something stands there. Where the file system has no rename that
// refuses to replace, a hard link does the same; where it has neither, the name is looked at
// first. 0 or the errno.
int take_free_name(const std::string& temporary_path, const std::string& host_path);

// Puts a directory's entries on the device; 0 or the errno. A file system that cannot sync a
// directory on its own counts as synced.
int sync_directory(const std::string& host_directory);

// The directory part of a host path ("/" for an entry of the root).
std::string host_directory_of(const std::string& host_path);

}  // namespace files
