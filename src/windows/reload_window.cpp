/*
 * Frees a window's entries and reads its directory into the same list block; a window under a
 * panel gets the new entries without being redrawn as a list.
 */
#include "windows/reload_window.h"

#include "windows/directory_reading.h"
#include "windows/drawing.h"
#include "windows/grouping.h"
#include "windows/records.h"
#include "windows/status_lines.h"

namespace windows {

void reload_window(int n) {
    Window& w = window(n);
    if (!w.entries || !w.path) return;
    free_entries(w.entries);
    read_directory(window_path(n), w.entries);
    refresh_status(n);
    group_entries(w.entries);
    if (w.mode == mode_list) redraw_window(n, w.entries, 1);
}

}  // namespace windows
