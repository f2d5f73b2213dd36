// Where the 80x25 screen and the line of host names stand on terminals of each size.
#include "platform/terminal/screen_layout.h"

#include <gtest/gtest.h>

namespace {

using terminal::NameLineSetting;

// One terminal size and setting with the layout expected for it.
struct LayoutCase {
    int lines;
    int columns;
    NameLineSetting setting;
    // False below 24 lines or 80 columns; the expected rows are then still 23 and 24.
    bool fits;
    int row_23;    // the terminal line of screen row 23, -1 when left out
    int row_24;    // the terminal line of screen row 24
    int name_row;  // the terminal line of host names, -1 for none
};

TEST(ScreenLayout, EachSizeAndSetting) {
    const NameLineSetting by_default = NameLineSetting::below_screen;
    const NameLineSetting asked = NameLineSetting::also_on_blank_row;
    const NameLineSetting never = NameLineSetting::never;
    const LayoutCase cases[] = {
        {23, 80, by_default, false, 23, 24, -1}, {24, 79, by_default, false, 23, 24, -1},
        {24, 80, by_default, true, -1, 23, -1},  {24, 80, asked, true, -1, 23, -1},
        {25, 80, by_default, true, 23, 24, -1},  {25, 80, asked, true, -1, 24, 23},
        {25, 80, never, true, 23, 24, -1},       {26, 80, by_default, true, 23, 24, 25},
        {30, 132, asked, true, 23, 24, 25},      {30, 80, never, true, 23, 24, -1},
    };
    for (const LayoutCase& c : cases) {
        terminal::ScreenLayout layout = terminal::screen_layout(c.lines, c.columns, c.setting);
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.lines));
        EXPECT_EQ(layout.fits, c.fits);
        // Rows 0 and 22 keep their own lines in each case, even on a terminal that is too small.
        EXPECT_EQ(layout.terminal_row[0], 0);
        EXPECT_EQ(layout.terminal_row[22], 22);
        EXPECT_EQ(layout.terminal_row[23], c.row_23);
        EXPECT_EQ(layout.terminal_row[24], c.row_24);
        EXPECT_EQ(layout.name_row, c.name_row);
    }
}

TEST(ScreenLayout, TheCursorOnALeftOutRowStandsOnTheLineBelow) {
    terminal::ScreenLayout layout = terminal::screen_layout(24, 80, NameLineSetting::below_screen);
    EXPECT_EQ(terminal::terminal_row_of(layout, 22), 22);
    EXPECT_EQ(terminal::terminal_row_of(layout, 23), 23);
    EXPECT_EQ(terminal::terminal_row_of(layout, 24), 23);
}

// "10" begins with a valid digit yet counts as neither, so the whole text has to match; null gives
// the default too.
TEST(ScreenLayout, SettingReadsOneAndZeroOnly) {
    EXPECT_EQ(terminal::name_line_setting("1"), NameLineSetting::also_on_blank_row);
    EXPECT_EQ(terminal::name_line_setting("0"), NameLineSetting::never);
    for (const char* other : {"", "yes", "2", "10"}) {
        EXPECT_EQ(terminal::name_line_setting(other), NameLineSetting::below_screen) << other;
    }
    EXPECT_EQ(terminal::name_line_setting(nullptr), NameLineSetting::below_screen);
}

}  // namespace
