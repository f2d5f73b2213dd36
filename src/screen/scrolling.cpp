#include "dos/services.h"
#include "screen/screen.h"

namespace screen {

// Scrolls the inner area; a count of 0 blanks it and homes the cursor, any other count keeps
// the cursor on the same text line by moving it one row with the text.
void scroll_window(int window, int lines, bool up) {
    ScreenWindow& w = window_record(window);
    const uint8_t count = static_cast<uint8_t>(lines);
    const uint8_t fill = static_cast<uint8_t>(w.attribute | background_bits());
    dos::bios_scroll(up, count, fill, w.inner_top, w.inner_left, w.inner_bottom, w.inner_right);
    if (count == 0) {
        w.cursor_row = 0;
        w.cursor_column = 0;
    } else {
        w.cursor_row = static_cast<int16_t>(w.cursor_row + (up ? -1 : 1));
    }
}

void scroll_up(int window, int lines) {
    scroll_window(window, lines, true);
}

void scroll_down(int window, int lines) {
    scroll_window(window, lines, false);
}

}  // namespace screen
