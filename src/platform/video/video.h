#pragma once
// The PC's text screen: 80x25 cells of a code page 437 byte and an attribute byte, the hardware
// cursor and the video mode, acted on by the BIOS video calls alone.
#include <array>
#include <cstdint>

namespace video {

constexpr int columns = 80;
constexpr int rows = 25;

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
};

struct Video {
    std::array<Cell, columns * rows> cells{};
    int cursor_row = 0;
    int cursor_column = 0;
    int mode = 3;  // 2 = 80x25 black and white, 3 = 80x25 colour
    bool colour_adapter = true;
    bool changed = false;  // a cell or the cursor changed since the front last showed them
};

Cell& cell(Video& screen, int row, int column);
const Cell& cell(const Video& screen, int row, int column);

// Every call below but the equipment word marks the screen changed.

// INT 10h function 00h: the cells are blanked with attribute 07h and the cursor homed.
void set_mode(Video& screen, int mode);
// INT 10h functions 02h and 03h (page 0).
void set_cursor(Video& screen, int row, int column);
// INT 10h functions 06h and 07h: scroll the rectangle up or down by lines, filling the freed
// rows with blanks in fill_attribute; a count of 0 (or one not less than the height) blanks it.
void scroll_rectangle(Video& screen, bool up, int lines, uint8_t fill_attribute, int top, int left,
                      int bottom, int right);
// INT 10h function 09h: character and attribute at the cursor, count times along the row.
void write_char_attribute(Video& screen, uint8_t character, uint8_t attribute, int count);
// INT 11h: the equipment word; bits 4-5 are 11b for a monochrome adapter, 10b for colour.
uint16_t equipment_word(const Video& screen);

}  // namespace video
