// Paging through a long list, under a one-line and a two-line path title.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::TestMachine;

// Forty-eight files E01 to E48 below the root: with "." and ".." fifty entries.
void fifty_files(TestMachine& m, const std::string& dir) {
    // Padding the number to two digits makes name order the same as number order. File Enn is
    // entry nn + 2, the sum behind the expected names in these tests.
    for (int i = 1; i <= 48; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "E%02d", i);
        m.dir.write_file(dir + "/" + name, "");
    }
}

// The name shown on a list line of the left window, and whether the pointer is there.
std::string name_on(const TestMachine& m, int screen_row) {
    // Columns 3 to 5 hold exactly the three characters of a name such as E19; the pointer has
    // column 2 to itself.
    return m.text(screen_row, 3, 5);
}
bool pointer_on(const TestMachine& m, int screen_row) {
    return m.character(screen_row, 2) == 0x10;
}

TEST(ListPaging, OneLineTitleMovesByTwentyDownAndNineteenUp) {
    TestMachine m({.start_subdir = "list"});
    fifty_files(m, "list");
    // Entries 1 and 2 are "." and "..": E01 is entry 3, E48 entry 50.
    m.run({keys({"PgDn"}), check([&] {
               // Twenty list lines fill rows 2 to 21. Moving down by 20 puts entry 21 on top, and
               // entry 40, E38, on row 21.
               EXPECT_EQ(name_on(m, 2), "E19");  // entry 21 on line 0
               EXPECT_TRUE(pointer_on(m, 2));
               EXPECT_EQ(name_on(m, 21), "E38");
           }),
           keys({"PgDn"}), check([&] {
               EXPECT_EQ(name_on(m, 2), "E39");
               // The top is now entry 41, so entry 50 falls on row 2 + 9 = 11 and the rows below
               // are blank. One more PgDn has no page to show and just takes the pointer to that
               // last entry.
               EXPECT_EQ(name_on(m, 11), "E48");
               EXPECT_EQ(m.text(12, 3, 5), "   ");
           }),
           keys({"PgDn"}), check([&] { EXPECT_TRUE(pointer_on(m, 11)); }), keys({"PgUp"}),
           check([&] {
               // 41 - 19 = 22. Moving up by one less than a page keeps the former top line, E39,
               // in view on row 21.
               EXPECT_EQ(name_on(m, 2), "E20");  // entry 22
               EXPECT_TRUE(pointer_on(m, 2));
               EXPECT_EQ(name_on(m, 21), "E39");
           }),
           keys({"C-Home"}), check([&] {
               EXPECT_EQ(m.text(2, 3, 3), ".");
               EXPECT_TRUE(pointer_on(m, 2));
           }),
           keys({"C-End"}), check([&] {
               EXPECT_EQ(name_on(m, 2), "E29");  // entries 31 to 50
               EXPECT_EQ(name_on(m, 21), "E48");
               EXPECT_TRUE(pointer_on(m, 21));
               EXPECT_EQ(m.cursor_row(), 21);
           }),
           keys({"Up", "Home"}), check([&] { EXPECT_TRUE(pointer_on(m, 2)); }), keys({"End"}),
           check([&] { EXPECT_TRUE(pointer_on(m, 21)); }), keys({"Q"})});
}

TEST(ListPaging, DownOnTheBottomLineScrollsOneLine) {
    TestMachine m({.start_subdir = "list"});
    fifty_files(m, "list");
    m.run({keys({"End", "Down"}), check([&] {
               // End stops on the last visible line, entry 20. Down then shifts the list by one:
               // entry 2 is on top and entry 21, E19, at the bottom.
               EXPECT_EQ(m.text(2, 3, 4), "..");
               EXPECT_EQ(name_on(m, 21), "E19");
               EXPECT_TRUE(pointer_on(m, 21));
               // The old pointer line has moved up to row 20 with the list, so its pointer cell
               // must have been erased.
               EXPECT_FALSE(pointer_on(m, 20));
           }),
           keys({"Home", "Up"}), check([&] {
               EXPECT_EQ(m.text(2, 3, 3), ".");
               EXPECT_TRUE(pointer_on(m, 2));
           }),
           keys({"Up"}), check([&] { EXPECT_TRUE(pointer_on(m, 2)); }), keys({"Q"})});
}

TEST(ListPaging, TwoLineTitleLeavesNineteenListLines) {
    std::string deep = "aaaaaaaa/bbbbbbbb/cccccccc/dddddddd";
    TestMachine m({.start_subdir = deep});
    fifty_files(m, deep);
    m.run({check([&] {
               // The title is split after the last backslash that fits.
               EXPECT_EQ(m.text(1, 1, 37), "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\       ");
               EXPECT_EQ(m.text(2, 1, 37), "DDDDDDDD" + std::string(29, ' '));
               EXPECT_EQ(m.attribute(2, 1), 0x70);
               EXPECT_EQ(m.text(3, 3, 3), ".");
               EXPECT_EQ(m.cursor_row(), 3);
           }),
           keys({"PgDn"}), check([&] {
               // The list now runs from row 3 to row 21, 19 lines, so PgDn moves by 19: 1 + 19 =
               // 20, which is E18.
               EXPECT_EQ(name_on(m, 3), "E18");  // entry 20 on line 0
               EXPECT_EQ(name_on(m, 21), "E36");
           }),
           keys({"C-End"}), check([&] {
               EXPECT_EQ(name_on(m, 21), "E48");
               // The last full page starts at 50 - 19 + 1 = 32, which is E30.
               EXPECT_EQ(name_on(m, 3), "E30");  // entries 32 to 50
           }),
           keys({"Q"})});
}

TEST(ListPaging, RepaintKeepsTheTwoLineTitleAboveTheList) {
    std::string deep = "aaaaaaaa/bbbbbbbb/cccccccc/dddddddd";
    TestMachine m({.start_subdir = deep});
    fifty_files(m, deep);
    // Two Downs put the pointer on entry 3, row 5. The Down after the repaint must clear row 5 and
    // set row 6, which fails if the repaint forgets that the list starts a row lower.
    m.run({keys({"Down", "Down", "S-F2"}), check([&] {
               EXPECT_EQ(m.text(2, 1, 37), "DDDDDDDD" + std::string(29, ' '));
               EXPECT_EQ(m.text(3, 3, 3), ".");
               EXPECT_EQ(name_on(m, 5), "E01");
               EXPECT_TRUE(pointer_on(m, 5));
               EXPECT_EQ(m.cursor_row(), 5);
           }),
           keys({"Down"}), check([&] {
               EXPECT_FALSE(pointer_on(m, 5));
               EXPECT_TRUE(pointer_on(m, 6));
               EXPECT_EQ(name_on(m, 21), "E17");
           }),
           keys({"Q"})});
}

}  // namespace
