// F9 and cLearmarks: marks in reverse video, the status line's marked figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::cursor_on;
using support::entry_attribute;
using support::entry_name;
using support::keys;
using support::TestMachine;

std::string status_line(const TestMachine& m, int w) {
    return m.text(22, support::inner_left(w), support::inner_left(w) + 36);
}

// Thirty files F01 to F30 of one cluster each, in C:\.
void thirty_files(TestMachine& m) {
    for (int i = 1; i <= 30; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "F%02d", i);
        m.dir.write_file(name, "x");
    }
}

TEST(Marks, F9MarksMovesDownAndTheStatusLineShowsTheMarkedFigure) {
    TestMachine m;
    m.dir.write_file("A.TXT", "a");
    m.dir.write_file("B.TXT", std::string(5000, 'b'));
    m.run({check([&] {
               EXPECT_EQ(status_line(m, 1).substr(0, 31), "dir. size:   12K     disk left:");
           }),
           keys({"F9"}), check([&] {
               EXPECT_EQ(entry_attribute(m, 1, 0), 0x70);
               EXPECT_EQ(m.attribute(2, 37), 0x70);  // the whole line, to its last column
               EXPECT_EQ(m.attribute(3, 2), 0x1F);   // the pointer cell keeps its own
               EXPECT_TRUE(cursor_on(m, 1, 1));
               EXPECT_EQ(status_line(m, 1), "dir. size:   12K        marked:    4K");
           }),
           // On the last entry F9 marks it and the pointer stays.
           keys({"F9"}), check([&] {
               EXPECT_EQ(entry_attribute(m, 1, 1), 0x70);
               EXPECT_TRUE(cursor_on(m, 1, 1));
               EXPECT_EQ(status_line(m, 1), "dir. size:   12K        marked:   12K");
           }),
           keys({"F9", "Up", "F9"}), check([&] {
               EXPECT_EQ(entry_attribute(m, 1, 0), 0x17);
               EXPECT_EQ(entry_attribute(m, 1, 1), 0x17);
               EXPECT_EQ(status_line(m, 1).substr(0, 31), "dir. size:   12K     disk left:");
           }),
           keys({"Q"})});
}

TEST(Marks, ClearMarksUnmarksEntriesOutsideTheVisibleLinesToo) {
    TestMachine m;
    thirty_files(m);
    // Mark F01 and F02, then F22 and F23 on the second page.
    m.run({keys({"F9", "F9", "PgDn", "Down", "F9", "F9"}), check([&] {
               EXPECT_EQ(entry_name(m, 1, 1), "F22         ");
               EXPECT_EQ(entry_attribute(m, 1, 1), 0x70);
               EXPECT_EQ(status_line(m, 1), "dir. size:  120K        marked:   16K");
           }),
           keys({"l"}), check([&] {
               EXPECT_EQ(entry_attribute(m, 1, 1), 0x17);
               EXPECT_EQ(entry_attribute(m, 1, 2), 0x17);
               EXPECT_TRUE(cursor_on(m, 1, 3));
               EXPECT_EQ(status_line(m, 1).substr(0, 31), "dir. size:  120K     disk left:");
           }),
           keys({"C-Home"}), check([&] {
               EXPECT_EQ(entry_name(m, 1, 0), "F01         ");
               EXPECT_EQ(entry_attribute(m, 1, 0), 0x17);
               EXPECT_EQ(entry_attribute(m, 1, 1), 0x17);
           }),
           keys({"Q"})});
}

TEST(Marks, MarksOfOneWindowAreNotTouchedFromTheOther) {
    TestMachine m({.start_subdir = "SUB"});
    m.dir.write_file("TOP.TXT", "t");
    m.dir.write_file("SUB/IN.TXT", "i");
    // Right window on C:\ through F4 on "..", its TOP.TXT marked; then the left window's
    // IN.TXT marked and cleared with the bar's first item.
    m.run({keys({"Down", "F4", "Down", "F9", "Left", "End", "F9", "Enter"}), check([&] {
               EXPECT_EQ(entry_name(m, 2, 1), "TOP      TXT");
               EXPECT_EQ(entry_attribute(m, 2, 1), 0x70);
               EXPECT_EQ(entry_attribute(m, 1, 2), 0x17);
               EXPECT_EQ(status_line(m, 2), "dir. size:    4K        marked:    4K");
           }),
           keys({"Q"})});
}

}  // namespace
