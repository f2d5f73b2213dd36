#pragma once
// Making a directory window show a directory: at start-up, for a new path or sub-directory, on
// a reload, and when the screen is built again.
#include <string>

#include "dos/segment.h"
#include "windows/records.h"

namespace windows {

// Reads the directory path (ending in a backslash) into list, directories first, nothing
// marked. False when the list stays empty.
bool load_directory(const std::string& path, dos::Near<EntryList> list);

// Window w shows the directory in path_buffer from list (both become the window's, and the old
// ones are released when they differ): its title first, so the list area has its final size,
// then its drive, the label and status lines, and the list with entry `current` on line
// `cursor_row` (brought inside the list).
void show_directory(int w, dos::Near<char> path_buffer, dos::Near<EntryList> list, int drive,
                    int current = 1, int cursor_row = 0);

}  // namespace windows
