#pragma once
// Checking a typed or built path and bringing it into window-path form.
#include <string>

namespace windows {

// Turns path into the canonical form of the directory it names ("C:\DOS\UTIL\", upper case,
// final backslash; ".." and relative names resolved against DOS's current directory) for the
// target window 1 or 2. False, after saying why on the message line, for an unknown drive, a
// directory that does not exist, or the directory the other window shows. DOS's current
// directory is as it was before the call.
bool resolve_path(std::string& path, int target);

}  // namespace windows
