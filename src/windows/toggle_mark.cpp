/*
 * Keeps a file's mark in its colour, so toggling swaps two colours and updates the figures.
 */
#include "windows/toggle_mark.h"

#include "windows/cursor_movement.h"
#include "windows/drawing.h"
#include "windows/records.h"
#include "windows/status_lines.h"

namespace windows {

void toggle_mark(int w) {
    Window& record = window(w);
    DirEntry* entry = entry_at(record.entries, record.current);
    if (!entry || (entry->attrib & attrib_directory)) return;
    entry->color = entry->color == color_marked ? color_plain : color_marked;
    update_status(w);
    // Drawn before the pointer moves, while cursor_row still belongs to this entry.
    draw_entry(w, record.cursor_row, *entry);
    move_cursor(w, move_down);
}

}  // namespace windows
