/*
 * Walks the whole entry list from slot 1 to its first null, resetting marked colours and
 * repainting only entries on screen.
 */
#include "windows/clear_marks.h"

#include "windows/drawing.h"
#include "windows/records.h"
#include "windows/status_lines.h"

namespace windows {

void clear_marks(int w) {
    const Window& record = window(w);
    int top = record.current - record.cursor_row;  // the entry on line 0
    int bottom = top + record.last_line;
    for (int i = 1; DirEntry* entry = entry_at(record.entries, i); ++i) {
        if (entry->color == color_plain) continue;
        entry->color = color_plain;
        if (i >= top && i <= bottom) draw_entry(w, i - top, *entry);
    }
    update_status(w);
}

}  // namespace windows
