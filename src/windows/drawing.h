#pragma once
// Drawing the list area of the current window and its pointer.
#include "dos/segment.h"
#include "windows/records.h"

namespace windows {

// Redraws the list of the current window with entry `current` on line `cursor_row` and stores
// the position in its Window.
void redraw_window(dos::Near<EntryList> list, int current, int cursor_row = 0);
void draw_entry(int line, const DirEntry& entry);
void show_pointer(int line);
void hide_pointer(int line);

}  // namespace windows
