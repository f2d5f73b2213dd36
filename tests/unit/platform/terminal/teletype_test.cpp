/*
 * Checks character output against the screen held in memory: type feeds bytes one by one, then the
 * tests compare cursor, attributes and the rows row_text reads back.
 */
#include "platform/terminal/teletype.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

void type(video::Video& screen, std::string_view text) {
    for (char c : text) terminal::teletype_output(screen, static_cast<uint8_t>(c));
}

std::string row_text(const video::Video& screen, int row) {
    std::string text;
    for (int column = 0; column < video::columns; ++column) {
        text += static_cast<char>(video::cell(screen, row, column).character);
    }
    // On a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(Teletype, WritesAtTheCursorKeepingTheCellAttribute) {
    video::Video screen;
    video::cell(screen, 2, 5).attribute = 0x1F;
    video::set_cursor(screen, 2, 4);
    type(screen, "ab");
    EXPECT_EQ(row_text(screen, 2), "    ab");
    EXPECT_EQ(video::cell(screen, 2, 5).attribute, 0x1F);
    EXPECT_EQ(screen.cursor_column, 6);
}

TEST(Teletype, CarriageReturnLineFeedBackspaceTabAndBell) {
    video::Video screen;
    // Backspace moves from column 3 to 2, where X replaces the o; the bell moves nothing; the tab
    // goes from 3 to 8, where Y lands.
    type(screen, "one\r\ntwo\x08X\x07\tY");
    EXPECT_EQ(row_text(screen, 0), "one");
    EXPECT_EQ(row_text(screen, 1), "twX     Y");
    EXPECT_EQ(screen.cursor_row, 1);
    EXPECT_EQ(screen.cursor_column, 9);
}

TEST(Teletype, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    video::Video screen;
    type(screen, "top");
    video::set_cursor(screen, 24, 78);
    // x and y fill columns 78 and 79; z then needs a new row, so everything scrolls up one and
    // "top" is lost.
    type(screen, "xyz");
    EXPECT_EQ(row_text(screen, 23), std::string(78, ' ') + "xy");
    EXPECT_EQ(row_text(screen, 24), "z");
    EXPECT_EQ(row_text(screen, 0), "");
    EXPECT_EQ(screen.cursor_row, 24);
    EXPECT_EQ(screen.cursor_column, 1);
}

}  // namespace
