#include "dos/services.h"
#include "dos/text.h"
#include "screen/screen.h"

namespace screen {

// Writes one character at the window's cursor and moves the cursor on; past the inner right
// edge of windows 1 to 5 the character is dropped but the column still counts.
void put_char(int window, uint8_t character, int attribute, int extra) {
    ScreenWindow& w = window_record(window);
    if (attribute == default_attribute) attribute = w.attribute;
    if (extra == default_attribute) extra = background_bits();
    if (window == 0 || w.cursor_column <= w.inner_right - w.inner_left) {
        place_cursor(window);
        dos::bios_write_char_attribute(character, static_cast<uint8_t>(attribute | extra));
    }
    ++w.cursor_column;
    place_cursor(window);
}

void put_string(int window, std::string_view text, int attribute, int extra) {
    int length = dos::text_length(text);
    for (int i = 0; i < length; ++i) {
        put_char(window, static_cast<uint8_t>(text[i]), attribute, extra);
    }
}

// Blanks the cell left of the cursor and leaves the cursor on it.
void back_space(int window) {
    ScreenWindow& w = window_record(window);
    --w.cursor_column;
    put_char(window, ' ');
    --w.cursor_column;
    place_cursor(window);
}

}  // namespace screen
