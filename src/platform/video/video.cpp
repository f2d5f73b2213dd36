/*
 * Keeps the text screen as one row-major array, where row 1, column 0 is cell 80, and carries out
 * the BIOS calls on it. The calls that alter the screen set changed for the front to see; a write
 * through the reference from cell does not. Positions outside the screen are tolerated: they are
 * clipped, cut short or sent to a scratch cell.
 */
#include "platform/video/video.h"

#include <algorithm>

namespace video {

namespace {
bool inside(int row, int column) {
    return row >= 0 && row < rows && column >= 0 && column < columns;
}
// Takes reads and writes outside the screen. It is blanked at each such access, so nothing written
// there is read back by a later call, and all such references share this one cell.
Cell scratch_cell;
}  // namespace

Cell& cell(Video& screen, int row, int column) {
    if (!inside(row, column)) return scratch_cell = Cell{};
    return screen.cells[row * columns + column];
}

const Cell& cell(const Video& screen, int row, int column) {
    if (!inside(row, column)) return scratch_cell = Cell{};
    return screen.cells[row * columns + column];
}

void set_mode(Video& screen, int mode) {
    screen.mode = mode;
    screen.changed = true;
    screen.cells.fill(Cell{});
    screen.cursor_row = 0;
    screen.cursor_column = 0;
}

void set_cursor(Video& screen, int row, int column) {
    screen.cursor_row = row;
    screen.cursor_column = column;
    screen.changed = true;
}

void scroll_rectangle(Video& screen, bool up, int lines, uint8_t fill_attribute, int top, int left,
                      int bottom, int right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, rows - 1);
    right = std::min(right, columns - 1);
    if (top > bottom || left > right) return;
    screen.changed = true;
    int height = bottom - top + 1;
    // Taking the full height puts every source row outside the rectangle, so the loop below blanks
    // it all.
    if (lines <= 0 || lines >= height) lines = height;
    for (int step = 0; step < height; ++step) {
        // Rows are filled starting from the edge the text moves towards, so each source is read
        // before it is overwritten. Scrolling rows 0 to 4 up by 2 copies rows 2, 3 and 4 to 0, 1
        // and 2, then blanks 3 and 4.
        int row = up ? top + step : bottom - step;
        int source = up ? row + lines : row - lines;
        bool from_text = up ? source <= bottom : source >= top;
        for (int column = left; column <= right; ++column) {
            Cell& target = screen.cells[row * columns + column];
            if (from_text) {
                target = screen.cells[source * columns + column];
            } else {
                target = Cell{' ', fill_attribute};
            }
        }
    }
}

void write_char_attribute(Video& screen, uint8_t character, uint8_t attribute, int count) {
    screen.changed = true;
    for (int i = 0; i < count; ++i) {
        int column = screen.cursor_column + i;
        // The run ends at the right edge and does not wrap: from column 78 a count of 5 fills two
        // cells. The cursor itself stays where it was.
        if (!inside(screen.cursor_row, column)) break;
        screen.cells[screen.cursor_row * columns + column] = Cell{character, attribute};
    }
}

uint16_t equipment_word(const Video& screen) {
    // Two floppy drives, a maths coprocessor slot empty, and the initial video mode bits.
    uint16_t word = 0x0041;
    // The word is 0x0061 with a colour adapter and 0x0071 without one.
    word |= screen.colour_adapter ? 0x0020 : 0x0030;
    return word;
}

}  // namespace video
