// The key loop: the window switch, the help flip, Esc, the memory figure, the repaint, the bar.
#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::TestMachine;

// Exactly 31 characters, the width of the column ranges 42 to 72 and 1 to 31 that the helpers
// below compare it with; text() takes both end columns as part of the range. A change of wording
// has to change those ranges too.
constexpr char help_first_line[] = " F1   Help/Dir flip left window";

void two_files(TestMachine& m) {
    m.dir.write_file("ONE.TXT", "1");
    m.dir.write_file("TWO.TXT", "2");
}

// True when the right window shows the help panel.
bool right_shows_help(const TestMachine& m) {
    return m.text(3, 42, 72) == help_first_line;
}
bool left_shows_help(const TestMachine& m) {
    return m.text(3, 1, 31) == help_first_line;
}
bool right_shows_notice(const TestMachine& m) {
    return m.text(20, 42, 67) == "       Press <F2> for help";
}

// F1 flips the left window, F2 the right, but until the right window has shown a directory both
// put help on the right. Each key gets a fresh machine, since the first press already replaces the
// notice.
TEST(HelpFlip, F1OrF2AtStartUpPutsHelpInTheRightWindowInsteadOfTheNotice) {
    for (const char* key : {"F1", "F2"}) {
        TestMachine m;
        two_files(m);
        m.run({keys({key}), check([&] {
                   EXPECT_TRUE(right_shows_help(m)) << key;
                   EXPECT_FALSE(right_shows_notice(m));
                   EXPECT_FALSE(left_shows_help(m));
                   EXPECT_EQ(m.text(2, 3, 9), "ONE    ");
                   // The left window stays current: the cursor is back on its entry.
                   EXPECT_EQ(m.cursor_row(), 2);
                   EXPECT_EQ(m.cursor_column(), 1);
                   EXPECT_EQ(m.text(21, 42, 78), " <CR> Execute selected command       ");
               }),
               keys({"F2", "F1"}), check([&] {
                   // A help panel with no list behind it stays.
                   EXPECT_TRUE(right_shows_help(m));
                   EXPECT_FALSE(left_shows_help(m));
               }),
               keys({"Esc", "Right"}), check([&] {
                   // Right cannot make a help panel current, so the cursor stays in column 1 of
                   // the left window.
                   EXPECT_TRUE(right_shows_help(m));
                   EXPECT_EQ(m.cursor_column(), 1);
               }),
               keys({"Q"})});
    }
}

TEST(HelpFlip, HelpLinesAreBrightAndFitTheWindow) {
    TestMachine m;
    two_files(m);
    m.run({keys({"F2"}), check([&] {
               // This line is the tightest fit: its 37 characters fill columns 42 to 78
               // completely.
               EXPECT_EQ(m.text(16, 42, 78), "SF7   Sort by size  SF8  Sort by date");
               EXPECT_EQ(m.attribute(16, 42), 0x1F);
               EXPECT_EQ(m.text(2, 42, 78), std::string(37, ' '));
           }),
           keys({"Q"})});
}

// After the refused Right, Down on the last entry, Left and Up still act on the left list and end
// on its first entry, row 2.
TEST(KeyLoop, RightDoesNotEnterAWindowThatNeverShowedADirectory) {
    TestMachine m;
    two_files(m);
    m.run({keys({"Down", "Right"}), check([&] {
               EXPECT_EQ(m.cursor_row(), 3);
               EXPECT_EQ(m.cursor_column(), 1);
               EXPECT_TRUE(right_shows_notice(m));
           }),
           keys({"Down", "Left", "Up"}), check([&] {
               EXPECT_EQ(m.cursor_row(), 2);
               EXPECT_EQ(m.text(2, 2, 2), support::glyph(0x10));
           }),
           keys({"Q"})});
}

TEST(KeyLoop, ShiftF1ShowsTheMemoryFigureAndLeavesItOnTheLine) {
    TestMachine m;
    two_files(m);
    m.run({keys({"S-F1"}), check([&] {
               // The figure is right-aligned in eight columns, so 32256 has three spaces before
               // it.
               EXPECT_EQ(m.row(24).substr(0, 37), "   32256  Press any key to continue  ");
           }),
           keys({"x"}), check([&] {
               // The handler draws no bar: the message stays after its key.
               EXPECT_EQ(m.row(24).substr(0, 8), "   32256");
           }),
           keys({"Q"})});
}

// The figure is signed and keeps its eight columns when it falls below zero. The "x" answers the
// wait for a key; without it Q would be used up there and not quit.
TEST(KeyLoop, ShiftF1ShowsANegativeFigureOnASmallMachine) {
    TestMachine m({.memory_kb = 100});
    two_files(m);
    m.run({keys({"S-F1"}), check([&] { EXPECT_EQ(m.row(24).substr(0, 8), "   -2304"); }),
           keys({"x", "Q"})});
}

TEST(KeyLoop, ShiftF2AtStartUpShowsHelpInsteadOfTheNotice) {
    TestMachine m;
    two_files(m);
    m.run({keys({"Down", "Tab", "S-F2"}), check([&] {
               EXPECT_TRUE(right_shows_help(m));
               // Titles are centred in the 37 inner columns: 17 characters start at (37 - 17) / 2
               // = 10, the 23 of the bottom title at 7, and "C:" at 17.
               EXPECT_EQ(m.text(1, 42, 78).find("TRELM.EXE vs 4.04"), 10u);
               EXPECT_EQ(m.text(22, 42, 78).find("two-window file manager"), 7u);
               // The left list is back where it was, with its titles and status line.
               EXPECT_EQ(m.text(3, 2, 2), support::glyph(0x10));
               EXPECT_EQ(m.text(1, 1, 37).find("C:"), 17u);
               EXPECT_EQ(m.text(22, 1, 10), "dir. size:");
               // The bar starts again at its first item.
               EXPECT_EQ(m.attribute(24, 0), 0x70);
               // Tab had moved the highlight to the second item, between the first at column 0 and
               // Edit at 18; the normal colour here shows that it was reset.
               EXPECT_EQ(m.attribute(24, 12), 0x17);
           }),
           keys({"Q"})});
}

// The highlight wraps both ways. From Edit, the third item, three S-Tab steps pass the second and
// first and land on the last at column 76; Space then steps forward to column 0. Enter, A and 5
// must leave the loop able to take Q.
TEST(KeyLoop, TabMovesTheHighlightAndEnterOnTheFirstItemIsHarmless) {
    TestMachine m;
    two_files(m);
    m.run({keys({"Tab", "Tab"}), check([&] {
               EXPECT_EQ(m.attribute(24, 18), 0x70);  // Edit
               EXPECT_EQ(m.attribute(24, 0), 0x17);
           }),
           keys({"F7"}), check([&] {
               // Keys whose handler draws nothing keep the selection.
               EXPECT_EQ(m.attribute(24, 18), 0x70);
           }),
           keys({"S-Tab", "S-Tab", "S-Tab"}), check([&] { EXPECT_EQ(m.attribute(24, 76), 0x70); }),
           keys({"Space"}), check([&] { EXPECT_EQ(m.attribute(24, 0), 0x70); }),
           keys({"Enter", "A", "5", "Q"})});
    EXPECT_FALSE(m.front.ran_out);
}

TEST(KeyLoop, LowerCaseQQuits) {
    TestMachine m;
    two_files(m);
    m.run(keys({"q"}));
    EXPECT_FALSE(m.front.ran_out);
    // One key is enough: quitting asks for no confirmation.
    EXPECT_EQ(m.front.keys_waited, 1);
}

// At 168 KB the bar has no Edit, eXecute or Shell, and five spaces instead of two part its items,
// so View starts at column 10 + 5 = 15.
TEST(KeyLoop, ShortBarWithoutChildCommandsOnASmallMachine) {
    TestMachine m({.memory_kb = 168});
    two_files(m);
    m.run({check([&] {
               EXPECT_EQ(m.row(24),
                         "cLearmarks     View     Copy     Delete     Move     Rename     Backup   "
                         "  Quit ");
           }),
           keys({"Tab", "X", "S"}), check([&] {
               // X and S do nothing at all, not even a redraw of the bar.
               EXPECT_EQ(m.attribute(24, 15), 0x70);
           }),
           keys({"Q"})});
}

// One kilobyte more than the test above, which pins the limit from both sides. Column 18 tells the
// bars apart: Edit starts there in the full one, while the short one has the last letter of View.
TEST(KeyLoop, FullBarFromJustAboveThirtyTwoKilobytesForChildren) {
    TestMachine m({.memory_kb = 169});
    two_files(m);
    m.run({check([&] { EXPECT_EQ(m.text(24, 18, 21), "Edit"); }), keys({"Q"})});
}

}  // namespace
