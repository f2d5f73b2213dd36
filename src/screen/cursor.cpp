/*
 * Keeps a logical cursor in each window's record; set_window_cursor changes just that record, and
 * place_cursor carries it to the screen. A second save_cursor overwrites the first, so pairs must
 * not nest.
 */
#include "dos/services.h"
#include "screen/screen.h"

namespace screen {

void set_window_cursor(int window, int row, int column) {
    ScreenWindow& w = window_record(window);
    w.cursor_row = static_cast<int16_t>(row);
    w.cursor_column = static_cast<int16_t>(column);
}

void place_cursor(int window) {
    const ScreenWindow& w = window_record(window);
    dos::bios_set_cursor(w.inner_top + w.cursor_row, w.inner_left + w.cursor_column);
}

void save_cursor() {
    saved_cursor = dos::bios_read_cursor();
}

void restore_cursor() {
    // A saved 1801h goes back to row 24, column 1.
    dos::bios_set_cursor(saved_cursor >> 8, saved_cursor & 0xFF);
}

}  // namespace screen
