/*
 * Reads a directory into a list, and makes a list and its path buffer part of a window's record.
 * load_directory fills and groups the list; show_directory then stores it, frees what it replaces
 * and draws the window.
 */
#include "windows/show_directory.h"

#include "dos/heap.h"
#include "screen/screen.h"
#include "windows/directory_reading.h"
#include "windows/drawing.h"
#include "windows/grouping.h"
#include "windows/status_lines.h"

namespace windows {

namespace {}  // namespace

bool load_directory(const std::string& path, dos::Near<EntryList> list) {
    read_directory(path, list);
    if (!entry_at(list, 1)) return false;
    group_entries(list);
    for (int i = 1; DirEntry* entry = entry_at(list, i); ++i) entry->color = color_plain;
    return true;
}

void show_directory(int w, dos::Near<char> path_buffer, dos::Near<EntryList> list, int drive,
                    int current, int cursor_row) {
    Window& record = window(w);
    std::string path = dos::read_text(path_buffer.offset, path_capacity);
    record.last_line =
        static_cast<int16_t>(screen::write_title(w, path_title(path), screen::title_attribute));
    record.drive = static_cast<int16_t>(drive);
    // A repaint passes the record's own list, which must not be freed before it is drawn.
    if (record.entries != list) {
        free_entry_list(record.entries);
        record.entries = list;
    }
    if (record.path != path_buffer) {
        if (record.path) dos::heap_free(record.path.offset);
        record.path = path_buffer;
    }
    // Works from the record's drive, path and entries, so it has to follow their replacement.
    refresh_status(w);
    redraw_window(w, list, current, cursor_row);
    record.mode = mode_list;
}

}  // namespace windows
