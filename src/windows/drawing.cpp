#include "windows/drawing.h"

#include <algorithm>

#include "screen/screen.h"
#include "windows/entry_format.h"

namespace windows {

namespace {

constexpr uint8_t pointer_character = 0x10;
constexpr uint8_t pointer_attribute = 0x0F;
constexpr int pointer_column = 1;
constexpr int entry_column = 2;

// A position kept from before a re-read may lie past the end of the list: the current entry
// becomes the last one, the top line stays where it was when it still shows an entry, and
// otherwise the last page is shown. An empty list puts the pointer on line 0.
void bring_inside(dos::Near<EntryList> list, int& current, int& cursor_row, int last_line) {
    int last_entry = std::max(count_entries(list), 1);
    if (current < 1) current = 1;
    if (current > last_entry) {
        cursor_row -= current - last_entry;
        current = last_entry;
        if (cursor_row < 0) cursor_row = std::min(current - 1, last_line);
    }
    cursor_row = std::clamp(cursor_row, 0, std::max(last_line, 0));
}

}  // namespace

void redraw_window(dos::Near<EntryList> list, int current, int cursor_row) {
    Window& w = window(current_window);
    bring_inside(list, current, cursor_row, w.last_line);
    screen::scroll_up(current_window, 0);
    int top = current - cursor_row;
    if (top <= 0) {
        top = 1;
        cursor_row = current - 1;
    }
    for (int line = 0; line <= w.last_line; ++line, ++top) {
        const DirEntry* entry = entry_at(list, top);
        if (!entry) break;
        draw_entry(line, *entry);
    }
    show_pointer(cursor_row);
    screen::set_window_cursor(current_window, cursor_row, 0);
    screen::place_cursor(current_window);
    w.cursor_row = static_cast<int16_t>(cursor_row);
    w.current = static_cast<int16_t>(current);
}

void draw_entry(int line, const DirEntry& entry) {
    Window& w = window(current_window);
    DiskInfo disk = w.disk ? *w.disk : DiskInfo{};
    screen::set_window_cursor(current_window, line, entry_column);
    screen::put_string(current_window, format_entry(entry, disk), entry.color);
}

void show_pointer(int line) {
    screen::set_window_cursor(current_window, line, pointer_column);
    screen::put_char(current_window, pointer_character, pointer_attribute);
}

void hide_pointer(int line) {
    screen::set_window_cursor(current_window, line, pointer_column);
    screen::put_char(current_window, ' ');
}

}  // namespace windows
