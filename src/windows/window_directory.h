#pragma once
// Keeping DOS's current drive and directory on the directory a window shows.
#include <string>

namespace windows {

// Makes the window's directory (or path, when given) the DOS current drive and directory;
// DOS errors are ignored.
void enter_window_dir(int window);
void enter_window_dir(int window, const std::string& path);

}  // namespace windows
