#include "windows/drawing.h"

#include <algorithm>

#include "screen/screen.h"
#include "windows/entry_format.h"

namespace windows {

namespace {

constexpr uint8_t pointer_character = 0x10;
constexpr uint8_t pointer_attribute = screen::bright_attribute;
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

void redraw_window(int w, dos::Near<EntryList> list, int current, int cursor_row) {
    Window& record = window(w);
    bring_inside(list, current, cursor_row, record.last_line);
    screen::scroll_up(w, 0);
    int top = current - cursor_row;
    if (top <= 0) {
        top = 1;
        cursor_row = current - 1;
    }
    for (int line = 0; line <= record.last_line; ++line, ++top) {
        const DirEntry* entry = entry_at(list, top);
        if (!entry) break;
        draw_entry(w, line, *entry);
    }
    show_pointer(w, cursor_row);
    screen::set_window_cursor(w, cursor_row, 0);
    screen::place_cursor(w);
    record.cursor_row = static_cast<int16_t>(cursor_row);
    record.current = static_cast<int16_t>(current);
}

void draw_entry(int w, int line, const DirEntry& entry) {
    const Window& record = window(w);
    DiskInfo disk = record.disk ? *record.disk : DiskInfo{};
    screen::set_window_cursor(w, line, entry_column);
    screen::put_string(w, format_entry(entry, disk), entry.color);
}

void show_pointer(int w, int line) {
    screen::set_window_cursor(w, line, pointer_column);
    screen::put_char(w, pointer_character, pointer_attribute);
}

void hide_pointer(int w, int line) {
    screen::set_window_cursor(w, line, pointer_column);
    screen::put_char(w, ' ');
}

}  // namespace windows
