/*
 * Finds a path's canonical form by letting DOS change to it and reading back the current
 * directory, then restores the directory that was current before.
 */
#include "windows/paths.h"

#include "dos/services.h"
#include "screen/message_line.h"
#include "windows/directory_reading.h"
#include "windows/records.h"
#include "windows/text_case.h"

namespace windows {

namespace {

// Changes DOS's directory back to a window path, whose final backslash only a root keeps.
void change_back(const std::string& path) {
    dos::dos_change_directory(path.size() > 3 ? path.substr(0, path.size() - 1) : path);
}

}  // namespace

bool resolve_path(std::string& path, int target) {
    to_upper(path);
    int drive = char_at(path, 1) == ':' ? path[0] : 0;
    std::string before;
    if (!get_current_dir(before, drive)) {
        screen::show_message_wait("Invalid drive");
        return false;
    }
    // A bare "C:" means that drive's current directory, which before already holds.
    if (path.size() == 2 && path[1] == ':') {
        path = before;
    } else {
        if (!dos::dos_change_directory(path)) {
            screen::show_message_wait("Invalid path");
            return false;
        }
        get_current_dir(path, drive);
        // Comes before the conflict check, so a refusal there also leaves DOS where it was.
        change_back(before);
    }
    // A window without a path gives empty text and conflicts with nothing.
    std::string other = window_path(other_window(target));
    if (!other.empty() && path == other) {
        screen::show_message_wait("Conflicting path");
        return false;
    }
    return true;
}

}  // namespace windows
