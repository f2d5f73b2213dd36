// F3 and F4: sub-directories and parents into either window, and the refusal of the directory
// the other window shows.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_reading.h"
#include "support/test_machine.h"
#include "support/tree.h"

namespace {

using support::check;
using support::cursor_on;
using support::entry_attribute;
using support::entry_name;
using support::keys;
using support::message_line;
using support::TestMachine;
using support::title_of;
using support::waiting;

// C:\WORK holds the sub-directory SUB (with INNER.TXT) and the file NOTES.TXT; trelm starts in
// C:\WORK, whose list reads ".", "..", SUB, NOTES.TXT.
TestMachine& work_tree(TestMachine& m) {
    return support::make_tree(
        m, {{"TOP.TXT", "t"}, {"WORK/NOTES.TXT", "n"}, {"WORK/SUB/INNER.TXT", "i"}});
}

support::MachineOptions in_work() {
    return {.start_subdir = "WORK"};
}

TEST(SubDirectory, F3OpensTheSubDirectoryAndDotDotComesBack) {
    TestMachine m(in_work());
    work_tree(m);
    m.run({keys({"Down", "Down", "F9"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               EXPECT_EQ(entry_name(m, 1, 2), "SUB         ");
               // A directory cannot be marked: F9 left it and the pointer alone.
               EXPECT_EQ(entry_attribute(m, 1, 2), 0x17);
               EXPECT_TRUE(cursor_on(m, 1, 2));
           }),
           keys({"F3"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK\\SUB");
               EXPECT_EQ(entry_name(m, 1, 0), ".           ");
               EXPECT_EQ(entry_name(m, 1, 1), "..          ");
               EXPECT_EQ(entry_name(m, 1, 2), "INNER    TXT");
               EXPECT_TRUE(cursor_on(m, 1, 0));
           }),
           keys({"Down", "F3"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               EXPECT_EQ(entry_name(m, 1, 3), "NOTES    TXT");
               EXPECT_TRUE(cursor_on(m, 1, 0));
           }),
           keys({"Down", "F3"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:");
               EXPECT_EQ(entry_name(m, 1, 0), "WORK        ");
               EXPECT_EQ(entry_name(m, 1, 1), "TOP      TXT");
           }),
           keys({"Q"})});
}

TEST(SubDirectory, F3OnAFileDoesNothing) {
    TestMachine m(in_work());
    work_tree(m);
    m.run({keys({"End", "F3"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               EXPECT_TRUE(cursor_on(m, 1, 3));
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

TEST(SubDirectory, F4OnDotDotShowsTheParentInTheRightWindowWhichBecomesCurrent) {
    TestMachine m(in_work());
    work_tree(m);
    m.run({keys({"Down", "F4"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               EXPECT_EQ(title_of(m, 2), "C:");
               EXPECT_EQ(support::frame_text(m, 2, 0), "drive C");
               EXPECT_EQ(support::frame_text(m, 2, 22).substr(0, 10), "dir. size:");
               EXPECT_EQ(entry_name(m, 2, 0), "WORK        ");
               EXPECT_TRUE(cursor_on(m, 2, 0));
               // The left window keeps its position.
               EXPECT_TRUE(support::pointer_on(m, 1, 1));
           }),
           // DOS's directory follows the right window: a relative F10 makes C:\MADE.
           keys({"F10", "made", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("made"));
               EXPECT_FALSE(m.dir.exists("WORK/made"));
               EXPECT_EQ(entry_name(m, 2, 0), "MADE        ");
           }),
           keys({"Q"})});
}

TEST(SubDirectory, TheDirectoryTheOtherWindowShowsIsRefused) {
    TestMachine m(in_work());
    work_tree(m);
    m.run({// F4 on "." would show C:\WORK in both windows.
           keys({"F4"}), check([&] {
               EXPECT_EQ(message_line(m), waiting("Conflicting path"));
               // The entry being opened shows in reverse video until the key.
               EXPECT_EQ(entry_attribute(m, 1, 0), 0x70);
           }),
           keys({"x"}), check([&] {
               EXPECT_EQ(entry_attribute(m, 1, 0), 0x17);
               EXPECT_EQ(title_of(m, 2), "TRELM.EXE vs 4.04");  // the notice stays
               EXPECT_TRUE(cursor_on(m, 1, 0));
           }),
           // SUB into the right window, then F3 on SUB in the left one is refused too.
           keys({"Down", "Down", "F4", "Left", "F3"}), check([&] {
               EXPECT_EQ(title_of(m, 2), "C:\\WORK\\SUB");
               EXPECT_EQ(message_line(m), waiting("Conflicting path"));
           }),
           keys({"x"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               EXPECT_EQ(entry_attribute(m, 1, 2), 0x17);
               EXPECT_TRUE(cursor_on(m, 1, 2));
           }),
           keys({"Q"})});
}

}  // namespace
