/*
 * Turns each output byte into a cursor move or a character in the cell at the cursor, with glyphs
 * and tabs sharing one path for wrapping and scrolling.
 */
#include "platform/terminal/teletype.h"

namespace terminal {

namespace {

constexpr int tab_width = 8;

void line_feed(video::Video& screen) {
    if (screen.cursor_row < video::rows - 1) {
        ++screen.cursor_row;
        return;
    }
    // After a wrap the column is already 0, so the new row takes the attribute of the last row's
    // first cell.
    uint8_t fill = video::cell(screen, screen.cursor_row, screen.cursor_column).attribute;
    video::scroll_rectangle(screen, true, 1, fill, 0, 0, video::rows - 1, video::columns - 1);
}

void put_glyph(video::Video& screen, uint8_t byte) {
    video::cell(screen, screen.cursor_row, screen.cursor_column).character = byte;
    if (++screen.cursor_column < video::columns) return;
    screen.cursor_column = 0;
    line_feed(screen);
}

}  // namespace

void teletype_output(video::Video& screen, uint8_t byte) {
    switch (byte) {
        case 0x07:
            break;
        case 0x08:
            if (screen.cursor_column > 0) --screen.cursor_column;
            break;
        case 0x09:
            // At least one space is written, so a tab at column 8 goes on to 16; from column 79 it
            // wraps to 0, which ends the loop.
            do {
                put_glyph(screen, ' ');
            } while (screen.cursor_column % tab_width != 0);
            break;
        case 0x0A:
            line_feed(screen);
            break;
        case 0x0D:
            screen.cursor_column = 0;
            break;
        default:
            put_glyph(screen, byte);
            break;
    }
    video::set_cursor(screen, screen.cursor_row, screen.cursor_column);
}

}  // namespace terminal
