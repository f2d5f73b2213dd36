/*
 * Holds the table of window records that the other screen code reaches through window_record.
 * init_screen must run first, because it allocates a record for every slot and gives window 0 the
 * whole screen of 25 rows by 80 columns. define_screen_windows then lays out the working windows
 * on top of it.
 */
#include <cassert>

#include "dos/heap.h"
#include "dos/services.h"
#include "screen/frame.h"
#include "screen/screen.h"

namespace screen {

std::array<dos::Near<ScreenWindow>, window_count> screen_table;
bool colour_display = false;
uint16_t saved_cursor = 0;

ScreenWindow& window_record(int window) {
    assert(window >= 0 && window < window_count && screen_table[window]);
    return *screen_table[window];
}

void init_screen() {
    for (dos::Near<ScreenWindow>& slot : screen_table) {
        slot = dos::heap_new<ScreenWindow>();
        assert(slot);
    }
    ScreenWindow& whole = window_record(0);
    whole.top = whole.inner_top = 0;
    whole.left = whole.inner_left = 0;
    whole.bottom = whole.inner_bottom = 24;
    whole.right = whole.inner_right = 79;
    whole.attribute = plain_attribute;
    clear_window(0);
}

void define_window(int window, uint8_t attribute, int top, int left, int bottom, int right,
                   bool framed) {
    ScreenWindow& w = window_record(window);
    w.attribute = attribute;
    w.top = static_cast<int16_t>(top);
    w.left = static_cast<int16_t>(left);
    w.bottom = static_cast<int16_t>(bottom);
    w.right = static_cast<int16_t>(right);
    // Blanking covers the outer rectangle, so it has to come before draw_frame or it would wipe
    // the frame.
    clear_window(window);
    if (!framed) {
        w.inner_top = w.top;
        w.inner_left = w.left;
        w.inner_bottom = w.bottom;
        w.inner_right = w.right;
        return;
    }
    // The second row from the top is kept for a one-line title. A window of 0, 0, 22, 38 gets
    // inner rows 2 to 21 and inner columns 1 to 37.
    w.inner_top = static_cast<int16_t>(top + 2);
    w.inner_left = static_cast<int16_t>(left + 1);
    w.inner_bottom = static_cast<int16_t>(bottom - 1);
    w.inner_right = static_cast<int16_t>(right - 1);
    draw_frame(window);
}

void clear_window(int window) {
    ScreenWindow& w = window_record(window);
    dos::bios_scroll(true, 0, blank_attribute(), w.top, w.left, w.bottom, w.right);
    w.cursor_row = 0;
    w.cursor_column = 0;
}

void clear_screen() {
    const ScreenWindow& whole = window_record(0);
    dos::bios_scroll(true, 0, plain_attribute, whole.inner_top, whole.inner_left,
                     whole.inner_bottom, whole.inner_right);
}

void define_screen_windows() {
    define_window(left_window, plain_attribute, 0, 0, 22, 38);
    define_window(right_window, plain_attribute, 0, 41, 22, 79);
    define_window(bottom_lines, plain_attribute, 23, 0, 24, 79, false);
}

}  // namespace screen
