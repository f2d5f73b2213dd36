#include <gtest/gtest.h>

#include <string>

#include "screen/screen.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

// Writing a title turns the ends of row 1 into this glyph, where the bare frame has reverse
// spaces.
const std::string block = support::glyph(0xDB);

// Window 1 with a title and the lines "LINE0".."LINE19" in its drawing area.
void fill_window_1() {
    // The title goes into frame row 1, outside the drawing area, so scrolling must leave it alone.
    screen::write_title(1, "C:\\", 0x70);
    for (int line = 0; line <= 19; ++line) {
        screen::set_window_cursor(1, line, 0);
        screen::put_string(1, "LINE" + std::to_string(line));
    }
}

TEST_F(ScreenTest, ScrollUpByOneKeepsTheCursorOnItsTextLine) {
    fill_window_1();
    screen::set_window_cursor(1, 19, 0);
    screen::scroll_up(1);
    EXPECT_EQ(machine.text(2, 1, 6), "LINE1 ");
    EXPECT_EQ(machine.text(20, 1, 6), "LINE19");
    EXPECT_EQ(machine.text(21, 1, 37), std::string(37, ' '));
    EXPECT_EQ(machine.attribute(21, 1), 0x17);  // window attribute plus background bits
    EXPECT_EQ(machine.attribute(21, 37), 0x17);
    EXPECT_EQ(machine.character(21, 0), 0xDD);  // the frame does not move
    EXPECT_EQ(machine.character(21, 38), 0xDE);
    EXPECT_EQ(machine.text(1, 0, 2), block + " " + " ");

    // The scroll is checked through the stored cursor, which place_cursor turns into a hardware
    // position.
    screen::place_cursor(1);
    EXPECT_EQ(machine.cursor_row(), 20);
    EXPECT_EQ(machine.text(machine.cursor_row(), 1, 6), "LINE19");
}

TEST_F(ScreenTest, ScrollDownOpensTheTopLineAndFollowsTheText) {
    fill_window_1();
    screen::set_window_cursor(1, 0, 0);
    screen::scroll_down(1);
    EXPECT_EQ(machine.text(2, 1, 6), std::string(6, ' '));
    EXPECT_EQ(machine.attribute(2, 1), 0x17);
    EXPECT_EQ(machine.text(3, 1, 6), "LINE0 ");
    // LINE19 has been pushed out at the bottom, and LINE18 takes the last row.
    EXPECT_EQ(machine.text(21, 1, 6), "LINE18");
    EXPECT_EQ(screen::window_record(1).cursor_row, 1);
}

TEST_F(ScreenTest, ScrollByZeroBlanksOnlyTheDrawingArea) {
    fill_window_1();
    screen::set_window_cursor(1, 7, 9);
    screen::scroll_up(1, 0);
    for (int row = 2; row <= 21; ++row) {
        ASSERT_EQ(machine.text(row, 1, 37), std::string(37, ' ')) << row;
        EXPECT_EQ(machine.attribute(row, 1), 0x17);
        EXPECT_EQ(machine.character(row, 0), 0xDD);
    }
    // The title row survives: a block, 17 blanks, three title characters, 17 blanks and a block
    // fill the 39 columns.
    EXPECT_EQ(machine.text(1, 0, 38),
              block + std::string(17, ' ') + "C:\\" + std::string(17, ' ') + block);
    EXPECT_EQ(machine.attribute(22, 5), 0x70);
    EXPECT_EQ(screen::window_record(1).cursor_row, 0);
    EXPECT_EQ(screen::window_record(1).cursor_column, 0);
}

TEST_F(ScreenTest, ClearWindowBlanksTheFrameTooWithTheBlankAttribute) {
    fill_window_1();
    // Column 39 is the first one to the right of window 1, so the star shows whether clearing goes
    // too far.
    screen::set_window_cursor(0, 5, 39);
    screen::put_char(0, '*');
    screen::set_window_cursor(1, 7, 9);
    screen::clear_window(1);
    for (int row = 0; row <= 22; ++row) {
        ASSERT_EQ(machine.text(row, 0, 38), std::string(39, ' ')) << row;
        // Clearing the window leaves 0x10, unlike the 0x17 that scrolling gives to blanked cells.
        EXPECT_EQ(machine.attribute(row, 0), 0x10);
        EXPECT_EQ(machine.attribute(row, 20), 0x10);
    }
    EXPECT_EQ(machine.text(5, 39, 39), "*");  // outside the outer rectangle
    EXPECT_EQ(machine.character(5, 41), 0xDD);
    EXPECT_EQ(screen::window_record(1).cursor_row, 0);
    EXPECT_EQ(screen::window_record(1).cursor_column, 0);
}

TEST_F(ScreenTest, ClearScreenLeavesPlainCellsAndTheCursor) {
    fill_window_1();
    screen::set_window_cursor(1, 4, 6);
    screen::place_cursor(1);
    screen::clear_screen();
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            ASSERT_EQ(machine.character(row, column), ' ') << row << "," << column;
            ASSERT_EQ(machine.attribute(row, column), 0x07) << row << "," << column;
        }
    }
    EXPECT_EQ(machine.cursor_row(), 6);
    EXPECT_EQ(machine.cursor_column(), 7);
}

}  // namespace
