#include <gtest/gtest.h>

#include <string>

#include "screen/screen.h"
#include "screen_fixture.h"

namespace {

using screen_test::glyphs;
using screen_test::ScreenTest;
using support::set_up_screen;

TEST_F(ScreenTest, FramedWindowShowsItsBorderCellByCell) {
    // Row 0: reverse corners with the label line blank between them.
    EXPECT_EQ(machine.text(0, 0, 38), std::string(39, ' '));
    EXPECT_EQ(machine.attribute(0, 0), 0x70);
    EXPECT_EQ(machine.attribute(0, 1), 0x10);
    EXPECT_EQ(machine.attribute(0, 37), 0x10);
    EXPECT_EQ(machine.attribute(0, 38), 0x70);
    // Row 1 and the bottom row: reverse spaces across.
    for (int row : {1, 22}) {
        EXPECT_EQ(machine.text(row, 0, 38), std::string(39, ' ')) << row;
        for (int column = 0; column <= 38; ++column) {
            ASSERT_EQ(machine.attribute(row, column), 0x70) << row << "," << column;
        }
    }
    // Side rows: half blocks lit towards the outside, the inner area blank.
    for (int row = 2; row <= 21; ++row) {
        ASSERT_EQ(machine.text(row, 0, 40),
                  support::glyph(0xDD) + std::string(37, ' ') + support::glyph(0xDE) + "  ")
            << row;
        EXPECT_EQ(machine.attribute(row, 0), 0x17);
        EXPECT_EQ(machine.attribute(row, 38), 0x17);
        EXPECT_EQ(machine.attribute(row, 20), 0x10);
    }
    // The gap between the panels and the right panel's own left side.
    EXPECT_EQ(machine.attribute(10, 39), 0x10);
    EXPECT_EQ(machine.attribute(10, 40), 0x10);
    EXPECT_EQ(machine.character(10, 41), 0xDD);
    EXPECT_EQ(machine.character(10, 79), 0xDE);

    const screen::ScreenWindow& w = screen::window_record(2);
    EXPECT_EQ(w.inner_top, 2);
    EXPECT_EQ(w.inner_left, 42);
    EXPECT_EQ(w.inner_bottom, 21);
    EXPECT_EQ(w.inner_right, 78);
}

TEST_F(ScreenTest, SidesTurnWhenTheAttributeHasABackground) {
    screen::define_window(4, 0x70, 0, 0, 22, 79);
    EXPECT_EQ(machine.text(5, 0, 0), support::glyph(0xDE));
    EXPECT_EQ(machine.text(5, 79, 79), support::glyph(0xDD));
    EXPECT_EQ(machine.attribute(5, 0), 0x70);
    EXPECT_EQ(machine.text(1, 0, 79), std::string(80, ' '));
}

TEST(ScreenFrame, MonochromeFrameUsesThePlainAttributes) {
    support::TestMachine machine;
    set_up_screen(false);
    EXPECT_EQ(machine.attribute(0, 0), 0x70);
    EXPECT_EQ(machine.attribute(0, 1), 0x00);
    EXPECT_EQ(machine.attribute(1, 5), 0x70);
    EXPECT_EQ(machine.attribute(3, 0), 0x07);
    EXPECT_EQ(machine.attribute(3, 1), 0x00);
}

TEST_F(ScreenTest, UnframedWindowDrawsFromItsOuterCorner) {
    screen::set_window_cursor(3, 0, 0);
    screen::put_string(3, "top");
    EXPECT_EQ(machine.text(23, 0, 2), "top");
    EXPECT_EQ(machine.text(22, 0, 2), glyphs(' ', 3));  // the panel frame above is intact
    EXPECT_EQ(machine.attribute(22, 0), 0x70);
}

TEST(ScreenDisplay, EquipmentListDecidesColour) {
    {
        support::TestMachine machine;
        EXPECT_TRUE(screen::detect_colour_display());
    }
    support::MachineOptions monochrome;
    monochrome.colour = false;
    support::TestMachine machine(monochrome);
    EXPECT_FALSE(screen::detect_colour_display());
}

// Mode 2 hands the terminal to a child program, so the text mode is 3 on a monochrome display
// too: the attributes decide the colours.
TEST(ScreenDisplay, TextModeTakesTheTerminalBackOnEveryDisplay) {
    support::TestMachine machine;
    screen::colour_display = true;
    screen::set_text_mode();
    screen::set_bw_text_mode();
    screen::colour_display = false;
    screen::set_text_mode();
    EXPECT_EQ(machine.front.modes, (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(machine.machine.video.mode, 3);
}

}  // namespace
