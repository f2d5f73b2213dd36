#include "windows/show_subdirectory.h"

#include <string>

#include "screen/message_line.h"
#include "screen/screen.h"
#include "windows/directory_buffers.h"
#include "windows/drawing.h"
#include "windows/paths.h"
#include "windows/records.h"
#include "windows/show_directory.h"

namespace windows {

namespace {

// The entry shows in the colour, the pointer on it and the hardware cursor at its line start.
void draw_current(int w, DirEntry& entry, uint16_t color) {
    Window& record = window(w);
    entry.color = color;
    draw_entry(w, record.cursor_row, entry);
    show_pointer(w, record.cursor_row);
    screen::set_window_cursor(w, record.cursor_row, 0);
}

}  // namespace

void show_subdirectory(int w, int target) {
    Window& record = window(w);
    DirEntry* entry = entry_at(record.entries, record.current);
    if (!entry || !(entry->attrib & attrib_directory)) return;

    dos::Near<char> path_buffer;
    dos::Near<EntryList> list;
    if (!allocate_directory_buffers(path_buffer, list)) return;

    // The entry being opened shows in reverse video while the disk is read.
    draw_current(w, *entry, color_marked);
    std::string path = entry_path(w, *entry);
    bool resolved = resolve_path(path, target);
    bool read = resolved && load_directory(path, list);
    draw_current(w, *entry, color_plain);
    if (!read) {
        if (resolved) screen::show_message_wait("Empty directory?!");
        release_directory_buffers(path_buffer, list);
        return;
    }

    dos::write_text(path_buffer.offset, path_capacity, path);
    current_window = target;
    show_directory(target, path_buffer, list, record.drive);  // the drive of the window opened from
}

}  // namespace windows
