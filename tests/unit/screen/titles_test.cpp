/*
 * Checks how write_title paints a title across a window's frame: centred on one line, split over
 * two, or cut when it is too wide. A one-line title returns 19 and leaves screen row 2 as the
 * first inner row; a two-line title returns 18 and moves the inner area down to row 3. The tests
 * read characters and attributes back from the fixture's machine, on a colour screen where window
 * 1 covers columns 0 to 38.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/screen.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

const std::string block = support::glyph(0xDB);

// Screen row of the first inner row of window w.
int first_inner_row(int w) {
    screen::set_window_cursor(w, 0, 0);
    screen::place_cursor(w);
    return screen::window_record(w).inner_top;
}

TEST_F(ScreenTest, TitleIsCentredWithTheOddSpaceOnTheRight) {
    EXPECT_EQ(screen::write_title(1, "0123456789", 0x70), 19);
    // Window 1 has 37 inner columns, so ten characters leave 27 blanks: 13 before the text and 14
    // after it.
    EXPECT_EQ(machine.text(1, 0, 38),
              block + std::string(13, ' ') + "0123456789" + std::string(14, ' ') + block);
    EXPECT_EQ(machine.attribute(1, 0), 0x17);  // the blocks take the window attribute
    EXPECT_EQ(machine.attribute(1, 1), 0x70);  // the padding and text the title's
    EXPECT_EQ(machine.attribute(1, 14), 0x70);
    EXPECT_EQ(machine.attribute(1, 38), 0x17);
    EXPECT_EQ(first_inner_row(1), 2);
}

TEST_F(ScreenTest, TitleOfExactlyTheInnerWidthHasNoPadding) {
    std::string text(37, 'T');
    EXPECT_EQ(screen::write_title(2, text, 0x70), 19);
    EXPECT_EQ(machine.text(1, 41, 79), block + text + block);
}

TEST_F(ScreenTest, LongPathSplitsAfterItsLastBackslashWithinTheWidth) {
    const std::string path = "C:\\PROGRAMS\\COMPILER\\LIBRARY\\SOURCE\\TESTS\\UNIT.TST";
    ASSERT_EQ(path.size(), 50u);
    // The last backslash that fits is character 36, behind SOURCE; going on to the one behind
    // TESTS would need 42 columns. One blank pads the first line and 23 pad the second.
    EXPECT_EQ(screen::write_title(1, path, 0x70), 18);
    EXPECT_EQ(machine.text(1, 0, 38), block + "C:\\PROGRAMS\\COMPILER\\LIBRARY\\SOURCE\\ " + block);
    EXPECT_EQ(machine.text(2, 0, 38), block + "TESTS\\UNIT.TST" + std::string(23, ' ') + block);
    EXPECT_EQ(machine.attribute(2, 1), 0x70);
    EXPECT_EQ(machine.attribute(2, 38), 0x17);
    EXPECT_EQ(first_inner_row(1), 3);

    // A shorter title afterwards gives the row back, framed by half blocks as the rows below.
    EXPECT_EQ(screen::write_title(1, "C:\\", 0x70), 19);
    EXPECT_EQ(first_inner_row(1), 2);
    EXPECT_EQ(machine.text(2, 0, 38),
              support::glyph(0xDD) + std::string(37, ' ') + support::glyph(0xDE));
    EXPECT_EQ(machine.attribute(2, 0), 0x17);
    EXPECT_EQ(machine.attribute(2, 1), 0x10);
    EXPECT_EQ(machine.attribute(2, 38), 0x17);
}

TEST_F(ScreenTest, TitleTooWideForTwoLinesIsCutAtTheFrame) {
    const std::string path = "C:\\SHORT\\" + std::string(50, 'N');
    EXPECT_EQ(screen::write_title(1, path, 0x70), 18);
    // The last backslash within 37 columns is character 9, so all 50 N's fall to the second line,
    // which shows 37 of them.
    EXPECT_EQ(machine.text(1, 0, 38), block + "C:\\SHORT\\" + std::string(28, ' ') + block);
    EXPECT_EQ(machine.text(2, 0, 40), block + std::string(37, 'N') + block + "  ");
    EXPECT_EQ(machine.attribute(2, 39), 0x10);  // the gap between the panels keeps its blank
    EXPECT_EQ(machine.character(3, 0), 0xDD);   // the side frame below is untouched
}

TEST_F(ScreenTest, WideTitleWithoutABackslashStaysOnOneLineCut) {
    // The backslash is character 44, past the 37 columns, so it offers no place to split.
    const std::string text = "NO-BACKSLASH-" + std::string(30, 'X') + "\\END";
    EXPECT_EQ(screen::write_title(1, text, 0x70), 19);
    EXPECT_EQ(machine.text(1, 0, 39), block + text.substr(0, 37) + block + " ");
    EXPECT_EQ(machine.character(2, 0), 0xDD);
    EXPECT_EQ(machine.character(2, 38), 0xDE);
}

TEST_F(ScreenTest, LabelAndStatusLinesLeaveTheDrawingArea) {
    const std::string path = "C:\\PROGRAMS\\COMPILER\\LIBRARY\\SOURCE\\TESTS\\UNIT.TST";
    screen::write_title(1, path, 0x70);
    // With an explicit row the call paints only that row: both calls still return the 18 left by
    // the two-line title before them.
    EXPECT_EQ(screen::write_title(1, "Volume HOME", 0x0F, 0), 18);
    EXPECT_EQ(screen::write_title(1, "2 files", 0x70, 22), 18);
    EXPECT_EQ(machine.text(0, 0, 38),
              block + std::string(13, ' ') + "Volume HOME" + std::string(13, ' ') + block);
    EXPECT_EQ(machine.attribute(0, 14), 0x1F);
    EXPECT_EQ(machine.text(22, 0, 38),
              block + std::string(15, ' ') + "2 files" + std::string(15, ' ') + block);
    EXPECT_EQ(first_inner_row(1), 3);
}

TEST_F(ScreenTest, TitleOnTheFullWidthWindowSpansTheScreen) {
    screen::define_window(4, 0x07, 0, 0, 22, 79);
    // Columns 0 to 79 leave 78 inner cells, and an empty title still fills them.
    EXPECT_EQ(screen::write_title(4, "", 0x70), 19);
    EXPECT_EQ(machine.text(1, 0, 79), block + std::string(78, ' ') + block);
}

}  // namespace
