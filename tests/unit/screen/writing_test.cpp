/*
 * Checks how characters written at a window's logical cursor reach the screen, and when the
 * hardware cursor follows. Window coordinates are relative to the inner area, which starts at row
 * 2, column 1 for window 1, at row 2, column 42 for window 2 and at row 23, column 0 for window 3.
 * Writing moves both cursors, while set_window_cursor moves the logical one alone until
 * place_cursor is called. The expected screen positions are sums of these origins and the window
 * coordinates.
 */
#include <gtest/gtest.h>

#include "screen/screen.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;
using support::set_up_screen;

TEST_F(ScreenTest, PutCharClipsPastTheInnerWidthButKeepsCounting) {
    // Inner column 36 is the last of window 1 and lies in screen column 37, so one more character
    // would hit the frame in column 38.
    screen::set_window_cursor(1, 0, 36);
    screen::put_char(1, 'A');
    EXPECT_EQ(machine.character(2, 37), 'A');
    EXPECT_EQ(screen::window_record(1).cursor_column, 37);

    screen::put_char(1, 'B');
    EXPECT_EQ(machine.character(2, 38), 0xDE);  // the frame is untouched
    EXPECT_EQ(screen::window_record(1).cursor_column, 38);
    screen::put_char(1, 'C');
    std::string expected = "A";
    expected += support::glyph(0xDE);
    expected += "  ";
    EXPECT_EQ(machine.text(2, 37, 40), expected);
    EXPECT_EQ(screen::window_record(1).cursor_column, 39);
    // The hardware cursor follows the logical one, clipped or not.
    EXPECT_EQ(machine.cursor_row(), 2);
    // Logical column 39 plus the inner left column 1.
    EXPECT_EQ(machine.cursor_column(), 40);
}

TEST_F(ScreenTest, WindowZeroIsNeverClipped) {
    screen::set_window_cursor(0, 10, 78);
    screen::put_string(0, "XYZ");
    EXPECT_EQ(machine.text(10, 78, 79), "XY");
    // Three characters from column 78 end at 81, though only X and Y have a cell on the 80-column
    // screen.
    EXPECT_EQ(screen::window_record(0).cursor_column, 81);
    EXPECT_EQ(machine.text(11, 1, 1), " ");  // no wrap onto the next row

    screen::set_window_cursor(3, 1, 77);  // window 3 clips at its own right edge, column 79
    screen::put_string(3, "123");
    EXPECT_EQ(machine.text(24, 77, 79), "123");
}

TEST_F(ScreenTest, PutStringStopsAtTheNulAndKeepsCodesAsGlyphs) {
    screen::set_window_cursor(3, 1, 0);
    // The literal is split because the hex escape would otherwise take a and b as further digits.
    // The length 6 is given so that the view runs past the NUL and put_string itself has to stop
    // there.
    screen::put_string(3, std::string_view("\x10"
                                           "ab\0cd",
                                           6));
    EXPECT_EQ(machine.text(24, 0, 4), support::glyph(0x10) + "ab  ");
    EXPECT_EQ(screen::window_record(3).cursor_column, 3);
}

TEST_F(ScreenTest, BackSpaceBlanksTheCellBeforeTheCursorAndStaysOnIt) {
    screen::set_window_cursor(3, 1, 5);
    screen::put_string(3, "ab", 0x70);
    screen::back_space(3);
    EXPECT_EQ(machine.text(24, 5, 6), "a ");
    EXPECT_EQ(machine.attribute(24, 6), 0x17);  // the window attribute, not the text's
    EXPECT_EQ(screen::window_record(3).cursor_column, 6);
    EXPECT_EQ(machine.cursor_row(), 24);
    EXPECT_EQ(machine.cursor_column(), 6);
}

// One write and the byte it must leave on the screen. The extra bits are combined with the
// attribute: 0x07 with 0x40 shows 0x47, and in colour the default adds 0x10, which 0x70 already
// contains.
struct AttributeCase {
    bool colour;
    int attribute;  // default_attribute: the window's own
    int extra;      // default_attribute: the background bits
    uint8_t shown;
};

TEST(ScreenAttributes, ColourAddsTheBlueBackgroundMonochromeSendsThePlainBytes) {
    const AttributeCase cases[] = {
        {true, screen::default_attribute, screen::default_attribute, 0x17},
        {true, 0x07, screen::default_attribute, 0x17},
        {true, 0x0F, screen::default_attribute, 0x1F},
        {true, 0x70, screen::default_attribute, 0x70},
        {true, 0x07, 0x00, 0x07},
        {true, 0x07, 0x40, 0x47},
        {false, screen::default_attribute, screen::default_attribute, 0x07},
        {false, 0x07, screen::default_attribute, 0x07},
        {false, 0x70, screen::default_attribute, 0x70},
        {false, 0x07, 0x08, 0x0F},
    };
    for (const AttributeCase& c : cases) {
        // Each case gets its own machine, because the display kind is chosen when the screen is
        // set up.
        support::TestMachine machine;
        set_up_screen(c.colour);
        screen::set_window_cursor(1, 4, 2);
        screen::put_char(1, 'x', c.attribute, c.extra);
        // Window position 4, 2 is screen row 6, column 3; the cell to its right was never written
        // and shows the blank attribute.
        EXPECT_EQ(machine.attribute(6, 3), c.shown)
            << "colour " << c.colour << " attribute " << c.attribute << " extra " << c.extra;
        EXPECT_EQ(machine.attribute(6, 4), c.colour ? 0x10 : 0x00);  // the blank attribute
    }
}

TEST_F(ScreenTest, SavedCursorHasOneSlot) {
    screen::set_window_cursor(1, 3, 4);
    screen::place_cursor(1);
    screen::save_cursor();
    screen::set_window_cursor(3, 1, 10);
    screen::place_cursor(3);
    screen::restore_cursor();
    // Window 1's position 3, 4 plus its origin 2, 1. The restore moves the hardware cursor back
    // although window 3 was placed last.
    EXPECT_EQ(machine.cursor_row(), 5);
    EXPECT_EQ(machine.cursor_column(), 5);

    screen::place_cursor(3);
    screen::save_cursor();  // a second save replaces the first
    screen::place_cursor(1);
    screen::restore_cursor();
    EXPECT_EQ(machine.cursor_row(), 24);
    EXPECT_EQ(machine.cursor_column(), 10);
}

TEST_F(ScreenTest, SetWindowCursorLeavesTheHardwareCursorWherePlaceCursorPutsIt) {
    screen::set_window_cursor(2, 0, 0);
    screen::place_cursor(2);
    screen::set_window_cursor(2, 7, 9);
    EXPECT_EQ(machine.cursor_row(), 2);
    EXPECT_EQ(machine.cursor_column(), 42);
    screen::place_cursor(2);
    EXPECT_EQ(machine.cursor_row(), 9);
    EXPECT_EQ(machine.cursor_column(), 51);
}

}  // namespace
