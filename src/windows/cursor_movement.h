#pragma once
// The eight cursor keys of a directory window.

namespace windows {

// Home and End go to the first and the last line of the list area, Ctrl-Home and Ctrl-End to
// the first and the last entry.
enum CursorMove : int {
    move_home,       // Home
    move_up,         // Up
    move_page_up,    // PgUp
    move_end,        // End
    move_down,       // Down
    move_page_down,  // PgDn
    move_to_last,    // Ctrl-End
    move_to_first,   // Ctrl-Home
};

// Moves window w's pointer by a CursorMove and places the cursor on it.
void move_cursor(int w, int move);

}  // namespace windows
