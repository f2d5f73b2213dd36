#pragma once
// Drawing the list area of a directory window and its pointer.
#include "dos/segment.h"
#include "windows/records.h"

namespace windows {

// Redraws the list of window w with entry `current` on line `cursor_row` and stores the
// position in its Window.
void redraw_window(int w, dos::Near<EntryList> list, int current, int cursor_row = 0);
void draw_entry(int w, int line, const DirEntry& entry);
void show_pointer(int w, int line);
void hide_pointer(int w, int line);

}  // namespace windows
