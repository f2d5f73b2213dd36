#include "windows/window_directory.h"

#include "dos/services.h"
#include "windows/records.h"

namespace windows {

void enter_window_dir(int window) {
    enter_window_dir(window, window_path(window));
}

// The path without its final backslash names the directory; a root keeps its backslash.
void enter_window_dir(int, const std::string& path) {
    if (path.size() < 3) return;
    std::string directory = path.substr(0, path.size() - 1);
    if (directory.size() < 3 || directory[2] != '\\') directory = directory.substr(0, 2) + "\\";
    dos::dos_select_disk(directory[0] - 'A');
    dos::dos_change_directory(directory);
}

}  // namespace windows
