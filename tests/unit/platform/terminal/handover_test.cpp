/*
 * Checks the text given for screen rows that differ from an earlier copy of the cells, which each
 * test takes before it writes.
 */
#include "platform/terminal/handover.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

void write_text(video::Video& screen, int row, int column, std::string_view text) {
    for (char c : text) video::cell(screen, row, column++).character = static_cast<uint8_t>(c);
}

TEST(TextOfChangedRows, GivesEachNewRowOnceWithoutTrailingBlanks) {
    video::Video screen;
    terminal::Cells shown = screen.cells;
    write_text(screen, 24, 1, "   Press any key to continue  ");
    // Column 0 is blank and kept, so three typed blanks become four. The call also brings shown up
    // to date, which is why repeating it gives nothing.
    EXPECT_EQ(terminal::text_of_changed_rows(screen, shown, true), "    Press any key to continue");
    EXPECT_EQ(terminal::text_of_changed_rows(screen, shown, true), "");
}

TEST(TextOfChangedRows, JoinsSeveralRowsAndShowsGlyphs) {
    video::Video screen;
    terminal::Cells shown = screen.cells;
    write_text(screen, 3, 0, "Drive A:");
    write_text(screen, 5, 0, "\x10 Retry");
    EXPECT_EQ(terminal::text_of_changed_rows(screen, shown, true), "Drive A:\r\n► Retry");
}

}  // namespace
