#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

namespace {

using terminal::ColourDepth;

// Curses colour numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
struct StyleCase {
    uint8_t attribute;
    ColourDepth depth;
    int foreground;
    int background;
    bool bold;
    bool reverse;
};

constexpr StyleCase style_cases[] = {
    {0x07, ColourDepth::sixteen, 7, 0, false, false},   // light grey on black
    {0x17, ColourDepth::sixteen, 7, 4, false, false},   // light grey on blue
    {0x1F, ColourDepth::sixteen, 15, 4, false, false},  // white on blue
    {0x70, ColourDepth::sixteen, 0, 7, false, false},   // black on light grey
    {0x4E, ColourDepth::sixteen, 11, 1, false, false},  // yellow on red
    {0x36, ColourDepth::sixteen, 3, 6, false, false},   // brown on cyan
    {0x9C, ColourDepth::sixteen, 9, 4, false, false},   // blink bit dropped: light red on blue
    {0x1F, ColourDepth::eight, 7, 4, true, false},      // bright as bold
    {0x2B, ColourDepth::eight, 6, 2, true, false},
    {0x07, ColourDepth::none, 7, 0, false, false},
    {0x0F, ColourDepth::none, 7, 0, true, false},
    {0x70, ColourDepth::none, 7, 0, false, true},
    {0x1F, ColourDepth::none, 7, 0, true, true},
};

TEST(CellStyle, ShowsIbmColoursInCursesOrder) {
    for (const StyleCase& c : style_cases) {
        terminal::CellStyle style = terminal::cell_style(c.attribute, c.depth);
        SCOPED_TRACE(testing::Message()
                     << std::hex << int{c.attribute} << " depth " << static_cast<int>(c.depth));
        if (c.depth != ColourDepth::none) {
            EXPECT_EQ(style.foreground, c.foreground);
            EXPECT_EQ(style.background, c.background);
        }
        EXPECT_EQ(style.bold, c.bold);
        EXPECT_EQ(style.reverse, c.reverse);
    }
}

}  // namespace
