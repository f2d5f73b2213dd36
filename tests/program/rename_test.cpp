// Rename: the current entry under a typed name, on disk and in the window.
#include <gtest/gtest.h>

#include <string>

#include "program/window_screen.h"
#include "support/test_machine.h"

namespace {

using program_test::cursor_on;
using program_test::entry_attribute;
using program_test::entry_name;
using program_test::message_line;
using program_test::waiting;
using support::check;
using support::keys;
using support::TestMachine;

// trelm in C:\WORK, whose list reads ".", "..", OTHER (a directory), A.TXT, README.
TestMachine& work(TestMachine& m) {
    m.dir.make_dir("WORK/OTHER");
    m.dir.write_file("WORK/A.TXT", "a");
    m.dir.write_file("WORK/README", "r");
    return m;
}

support::MachineOptions in_work() {
    return {.start_subdir = "WORK"};
}

TEST(Rename, APlainNameRenamesTheFileInTheWindowsDirectory) {
    TestMachine m(in_work());
    work(m);
    m.run({keys({"Down", "Down", "Down", "F9", "Up", "R"}),
           check([&] { EXPECT_EQ(message_line(m), "Enter new name for C:\\WORK\\A.TXT -"); }),
           keys({"b.txt", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/b.txt"));
               EXPECT_FALSE(m.dir.exists("WORK/A.TXT"));
               EXPECT_EQ(m.dir.read_file("WORK/b.txt"), "a");
               EXPECT_EQ(entry_name(m, 1, 3), "B        TXT");
               // Read again from the first entry, the mark gone.
               EXPECT_TRUE(cursor_on(m, 1, 0));
               EXPECT_EQ(entry_attribute(m, 1, 3), 0x17);
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

TEST(Rename, AFileWithoutExtensionAndADirectoryElsewhere) {
    TestMachine m(in_work());
    work(m);
    m.run({keys({"End", "R"}), check([&] {
               // The old name carries a dot before its empty extension.
               EXPECT_EQ(message_line(m), "Enter new name for C:\\WORK\\README. -");
           }),
           keys({"\\work\\other\\read.me", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/OTHER/read.me"));
               EXPECT_EQ(entry_name(m, 1, 3), "A        TXT");
               EXPECT_EQ(entry_name(m, 1, 4), "            ");
           }),
           keys({"Q"})});
}

TEST(Rename, ADirectoryTakesItsNewName) {
    TestMachine m(in_work());
    work(m);
    m.dir.write_file("WORK/OTHER/KEPT.TXT", "k");
    m.run({keys({"Down", "Down", "R", "archive", "Enter"}), check([&] {
               EXPECT_EQ(m.dir.read_file("WORK/archive/KEPT.TXT"), "k");
               EXPECT_FALSE(m.dir.exists("WORK/OTHER"));
               EXPECT_EQ(entry_name(m, 1, 2), "ARCHIVE     ");
           }),
           keys({"Q"})});
}

TEST(Rename, RefusedRenamesSayWhyAndLeaveTheWindow) {
    struct Case {
        std::vector<std::string> to_entry;
        const char* typed;
    };
    const Case cases[] = {
        {{"Down", "Down", "Down"}, "readme"},  // a name that exists
        {{"Down"}, "up"},                      // ".."
        {{"End"}, "q:\\x"},                    // an unknown drive
        {{"End"}, "nowhere\\x"},               // a directory that does not exist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestMachine m(in_work());
        work(m);
        support::Script to_entry;
        for (const std::string& key : c.to_entry) to_entry = {to_entry, keys({key})};
        m.run({to_entry, keys({"R", c.typed, "Enter"}), check([&] {
                   EXPECT_EQ(message_line(m), waiting("File already exists or invalid path"));
               }),
               keys({"x"}), check([&] {
                   EXPECT_TRUE(m.dir.exists("WORK/A.TXT"));
                   EXPECT_TRUE(m.dir.exists("WORK/README"));
                   EXPECT_EQ(entry_name(m, 1, 4), "README      ");
               }),
               // DOS's drive and directory are still the window's.
               keys({"F10", "sub", "Enter"}), check([&] { EXPECT_TRUE(m.dir.exists("WORK/sub")); }),
               keys({"Q"})});
    }
}

TEST(Rename, ANameOnAnotherDriveIsRefusedAndTheWindowsDriveStaysCurrent) {
    support::TempDir d;
    TestMachine m({.drives = "D=" + d.path(), .start_subdir = "WORK"});
    work(m);
    m.run({keys({"End", "R", "d:\\moved", "Enter"}), check([&] {
               EXPECT_EQ(message_line(m), waiting("File already exists or invalid path"));
           }),
           keys({"x", "F10", "made", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/README"));
               EXPECT_FALSE(d.exists("moved"));
               EXPECT_TRUE(m.dir.exists("WORK/made"));
               EXPECT_FALSE(d.exists("made"));
           }),
           keys({"Q"})});
}

TEST(Rename, EscAtThePromptChangesNothing) {
    TestMachine m(in_work());
    work(m);
    m.run({keys({"End", "R", "new", "Esc"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/README"));
               EXPECT_TRUE(cursor_on(m, 1, 4));
           }),
           keys({"Q"})});
}

TEST(Rename, AFileListedUnderAnAliasTakesTheNewNameOnTheHost) {
    TestMachine m;
    m.dir.write_file("My Report.txt", "report");
    m.dir.write_file("My Repository.txt", "other");
    m.run({check([&] {
               EXPECT_EQ(entry_name(m, 1, 0), "MYREPO~1 TXT");
               EXPECT_EQ(entry_name(m, 1, 1), "MYREPO~2 TXT");
           }),
           keys({"R", "notes.txt", "Enter"}), check([&] {
               EXPECT_EQ(m.dir.read_file("notes.txt"), "report");
               EXPECT_FALSE(m.dir.exists("My Report.txt"));
               EXPECT_EQ(m.dir.read_file("My Repository.txt"), "other");
               EXPECT_EQ(entry_name(m, 1, 1), "NOTES    TXT");
           }),
           keys({"Q"})});
}

}  // namespace
