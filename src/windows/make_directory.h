#pragma once
// F10: a new directory from a typed path.

namespace windows {

// Asks for a path, makes the directory (a relative path is taken from the current window's
// directory) and re-reads both windows that show their lists.
void make_directory();

}  // namespace windows
