#include "windows/new_path.h"

#include "screen/message_line.h"
#include "screen/screen.h"
#include "windows/directory_buffers.h"
#include "windows/drawing.h"
#include "windows/paths.h"
#include "windows/records.h"
#include "windows/show_directory.h"
#include "windows/status_lines.h"
#include "windows/typed_paths.h"

namespace windows {

namespace {

// Asks until a path, DOS or host, resolves for the target; false on Esc.
bool ask_path(std::string& path, int target) {
    do {
        if (!screen::input_line("New path ? ", path)) return false;
    } while (!read_typed_path(path) || !resolve_path(path, target));
    return true;
}

// The drive letter of a window path, or the start-up drive when it names none.
int drive_of(const std::string& path) {
    return path.size() > 1 && path[1] == ':' ? (path[0] & 0x5F) : start_drive;
}

// The window shows its kept list again, at its kept position: the re-read after a child found
// the directory empty or had no room for it.
void show_kept_list(int target) {
    Window& w = window(target);
    if (!w.entries) return;
    w.last_line = static_cast<int16_t>(
        screen::write_title(target, path_title(window_path(target)), screen::title_attribute));
    refresh_status(target);
    redraw_window(target, w.entries, w.current, w.cursor_row);
    w.mode = mode_list;
}

// Reads path into the fresh buffers and gives them to the target window; false, after saying
// so, when the directory has no entries, and the buffers are released.
bool show_new_directory(int target, const std::string& path, dos::Near<char> path_buffer,
                        dos::Near<EntryList> list, int current, int cursor_row) {
    dos::write_text(path_buffer.offset, path_capacity, path);
    if (!load_directory(path, list)) {
        screen::show_message_wait("Empty directory");
        release_directory_buffers(path_buffer, list);
        return false;
    }
    show_directory(target, path_buffer, list, drive_of(path), current, cursor_row);
    return true;
}

}  // namespace

void new_path(int target) {
    dos::Near<char> path_buffer;
    dos::Near<EntryList> list;
    if (!allocate_directory_buffers(path_buffer, list)) return;
    std::string path;
    if (!ask_path(path, target)) {
        release_directory_buffers(path_buffer, list);
        return;
    }
    if (show_new_directory(target, path, path_buffer, list, 1, 0)) current_window = target;
}

void new_path(int target, const std::string& path, int current, int cursor_row) {
    dos::Near<char> path_buffer;
    dos::Near<EntryList> list;
    if (!allocate_directory_buffers(path_buffer, list) ||
        !show_new_directory(target, path, path_buffer, list, current, cursor_row))
        show_kept_list(target);
}

}  // namespace windows
