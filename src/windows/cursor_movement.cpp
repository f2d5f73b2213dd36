#include "windows/cursor_movement.h"

#include "screen/screen.h"
#include "windows/drawing.h"
#include "windows/records.h"

namespace windows {

namespace {

// The position a key works on: current entry, its line, the list and its last line.
struct Position {
    int window;
    int current;
    int row;
    dos::Near<EntryList> list;
    int last_line;
};

bool has_next(const Position& p) {
    return entry_at(p.list, p.current + 1) != nullptr;
}

// Walks down to the last line that shows an entry.
void walk_to_last_line(Position& p) {
    while (has_next(p) && p.row < p.last_line) {
        ++p.current;
        ++p.row;
    }
}

void home(Position& p) {
    hide_pointer(p.window, p.row);
    p.current -= p.row;
    p.row = 0;
    show_pointer(p.window, 0);
}

void up(Position& p) {
    if (p.current <= 1) return;
    hide_pointer(p.window, p.row);
    --p.current;
    if (p.row == 0) {
        screen::scroll_down(p.window);
        draw_entry(p.window, 0, *entry_at(p.list, p.current));
    } else {
        --p.row;
    }
    show_pointer(p.window, p.row);
}

// A page up moves by last_line entries: the entry on the top line ends on the bottom line.
void page_up(Position& p) {
    hide_pointer(p.window, p.row);
    p.current -= p.row;
    p.row = 0;
    if (p.current >= p.last_line + 1) {
        p.current -= p.last_line;
        redraw_window(p.window, p.list, p.current);
    } else if (p.current > 1) {
        p.current = 1;
        redraw_window(p.window, p.list, 1);
    }
    show_pointer(p.window, 0);
}

void end(Position& p) {
    hide_pointer(p.window, p.row);
    walk_to_last_line(p);
    show_pointer(p.window, p.row);
}

void down(Position& p) {
    if (!has_next(p)) return;
    hide_pointer(p.window, p.row);
    ++p.current;
    if (p.row >= p.last_line) {
        screen::scroll_up(p.window);
        draw_entry(p.window, p.row, *entry_at(p.list, p.current));
    } else {
        ++p.row;
    }
    show_pointer(p.window, p.row);
}

// A page down moves by last_line + 1 entries: the entry after the last one shown comes on top.
void page_down(Position& p) {
    hide_pointer(p.window, p.row);
    walk_to_last_line(p);
    if (has_next(p)) {
        ++p.current;
        p.row = 0;
        redraw_window(p.window, p.list, p.current);
    } else {
        show_pointer(p.window, p.row);
    }
}

void ctrl_end(Position& p) {
    int n = count_entries(p.list);
    if (n > p.current + (p.last_line - p.row)) {
        p.current = n - p.last_line;
        redraw_window(p.window, p.list, p.current);
        p.row = 0;
        hide_pointer(p.window, 0);
    } else {
        hide_pointer(p.window, p.row);
    }
    walk_to_last_line(p);
    show_pointer(p.window, p.row);
}

void ctrl_home(Position& p) {
    if (p.current - p.row > 1) {
        redraw_window(p.window, p.list, 1);
    } else {
        hide_pointer(p.window, p.row);
    }
    p.current = 1;
    p.row = 0;
    show_pointer(p.window, 0);
}

// The step of each move, in the order of CursorMove.
constexpr void (*steps[])(Position&) = {home, up,        page_up,  end,
                                        down, page_down, ctrl_end, ctrl_home};

}  // namespace

// On an empty list the keys leave the entry alone and only place the cursor again.
void move_cursor(int number, int move) {
    Window& w = window(number);
    Position p{number, w.current, w.cursor_row, w.entries, w.last_line};
    if (entry_at(p.list, 1)) steps[move](p);
    screen::set_window_cursor(number, p.row, 0);
    screen::place_cursor(number);
    w.cursor_row = static_cast<int16_t>(p.row);
    w.current = static_cast<int16_t>(p.current);
}

}  // namespace windows
