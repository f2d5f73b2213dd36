/*
 * Shows text a page at a time in the dump window: the caller blanks the page, writes rows up to
 * last_page_row, then lets next_page decide whether to go on.
 */
#include "run/dump_page.h"

#include "screen/message_line.h"
#include "screen/screen.h"
#include "windows/records.h"

namespace run {

void dump_line(int row, std::string_view text) {
    screen::set_window_cursor(dump_window, row, 0);
    screen::put_string(dump_window, text, screen::plain_attribute);
}

bool next_page() {
    // Keys other than these are swallowed and the wait goes on.
    for (;;) {
        dos::KeyCode key = screen::read_key();
        if (key == dos::key_page_down || key == dos::key_space || key == dos::key_enter) {
            return true;
        }
        if (key == dos::key_esc) return false;
    }
}

int last_page_row() {
    return windows::window(dump_window).last_line;
}

void blank_page() {
    // As in the BIOS scroll call, a count of 0 stands for the whole window.
    screen::scroll_up(dump_window, 0);
}

}  // namespace run
