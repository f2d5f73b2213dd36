// F5 and F6: typed paths into either window, and Left and Right between two lists.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::cursor_on;
using support::entry_name;
using support::frame_text;
using support::keys;
using support::message_line;
using support::Script;
using support::TempDir;
using support::TestMachine;
using support::title_of;
using support::waiting;

constexpr char new_path_prompt[] = "New path ?";

// C: holds WORK\SUB; D: is another directory holding WORK with one file. trelm starts in
// C:\WORK.
struct TwoDrives {
    TwoDrives() : m({.drives = "D=" + d.path(), .start_subdir = "WORK"}) {
        m.dir.write_file("WORK/SUB/IN_SUB.TXT", "s");
        m.dir.write_file("WORK/HERE.TXT", "h");
        d.write_file("WORK/ON_D.TXT", "d");
    }
    // Must stay declared before m: members are built in declaration order, and the options for m
    // already need the path of d.
    TempDir d;
    TestMachine m;
};

// Sends one complete answer: F5 asks for the left window, F6 for the right. Tests that need to
// look at the prompt or leave it with Esc send the keys themselves.
Script new_path(const std::string& key, const std::string& typed) {
    return keys({key, typed, "Enter"});
}

TEST(NewPath, ARelativeNameResolvesAgainstTheCurrentWindowsDirectory) {
    TwoDrives t;
    TestMachine& m = t.m;
    // The second answer is "..", which leads back to C:\WORK only if it is resolved from WORK\SUB.
    // So the base for relative names moves along with the window.
    m.run({new_path("F5", "sub"), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK\\SUB");
               EXPECT_EQ(entry_name(m, 1, 2), "IN_SUB   TXT");
               EXPECT_TRUE(cursor_on(m, 1, 0));
           }),
           new_path("F5", ".."), check([&] { EXPECT_EQ(title_of(m, 1), "C:\\WORK"); }),
           keys({"Q"})});
}

TEST(NewPath, ABareDriveShowsThatDrivesCurrentDirectory) {
    TwoDrives t;
    TestMachine& m = t.m;
    // DOS keeps a current directory for each drive. This first step leaves D standing in \WORK,
    // which the bare d: at the end relies on.
    m.run({new_path("F5", "d:\\work"), check([&] {
               EXPECT_EQ(title_of(m, 1), "D:\\WORK");
               EXPECT_EQ(frame_text(m, 1, 0), "drive D");
           }),
           // Back to C:, where C's current directory is still \WORK, then the bare d: finds
           // drive D standing in \WORK.
           new_path("F5", "c:"), check([&] { EXPECT_EQ(title_of(m, 1), "C:\\WORK"); }),
           new_path("F5", "d:"), check([&] {
               EXPECT_EQ(title_of(m, 1), "D:\\WORK");
               EXPECT_EQ(entry_name(m, 1, 2), "ON_D     TXT");
           }),
           keys({"Q"})});
}

TEST(NewPath, RefusedAnswersAskAgainAndEscLeavesBothWindows) {
    TwoDrives t;
    TestMachine& m = t.m;
    // Each refusal takes one key to dismiss, and that x does not become part of the next answer.
    // The prompt comes back empty: after "nowhere" is refused, a typed "." gives "New path ? ."
    // and nothing more.
    m.run({keys({"F5", "Enter"}),
           check([&] { EXPECT_EQ(message_line(m), waiting("Invalid path")); }), keys({"x"}),
           check([&] { EXPECT_EQ(message_line(m), new_path_prompt); }), keys({"q:", "Enter"}),
           check([&] { EXPECT_EQ(message_line(m), waiting("Invalid drive")); }),
           keys({"x", "nowhere", "Enter"}),
           check([&] { EXPECT_EQ(message_line(m), waiting("Invalid path")); }), keys({"x", "."}),
           check([&] { EXPECT_EQ(message_line(m), "New path ? ."); }), keys({"Esc"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               // The right window has not been given a directory yet, so it must still carry the
               // title it had at the start.
               EXPECT_EQ(title_of(m, 2), "TRELM.EXE vs 4.04");
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
               EXPECT_TRUE(cursor_on(m, 1, 0));
           }),
           keys({"Q"})});
}

TEST(NewPath, AnEmptyDirectoryIsRefusedAndTheWindowKeepsItsOwn) {
    TempDir empty;
    // The root of a drive has no "." or "..", so an empty one would give a list without a single
    // entry for the pointer to stand on. A directory below the root has at least those two.
    TestMachine m({.drives = "E=" + empty.path()});
    m.dir.write_file("FILE.TXT", "f");
    m.run({new_path("F5", "e:\\"),
           check([&] { EXPECT_EQ(message_line(m), waiting("Empty directory")); }), keys({"x"}),
           check([&] {
               EXPECT_EQ(title_of(m, 1), "C:");
               EXPECT_EQ(entry_name(m, 1, 0), "FILE     TXT");
           }),
           keys({"Q"})});
}

TEST(NewPath, F6GivesTheRightWindowItsFirstDirectoryAndTheTypedDrive) {
    TwoDrives t;
    TestMachine& m = t.m;
    // The right window has no directory of its own yet, so "sub" is resolved from C:\WORK, the
    // left window's directory, which itself must not change.
    m.run({new_path("F6", "sub"), check([&] {
               EXPECT_EQ(title_of(m, 2), "C:\\WORK\\SUB");
               EXPECT_EQ(frame_text(m, 2, 0), "drive C");
               EXPECT_EQ(entry_name(m, 2, 2), "IN_SUB   TXT");
               EXPECT_TRUE(cursor_on(m, 2, 0));
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
           }),
           new_path("F6", "d:\\"), check([&] {
               EXPECT_EQ(title_of(m, 2), "D:");
               EXPECT_EQ(frame_text(m, 2, 0), "drive D");
               // Index 0, not 2, because the root of D: lists no "." or "..".
               EXPECT_EQ(entry_name(m, 2, 0), "WORK        ");
           }),
           // The left window's directory is refused for the right one.
           new_path("F6", "c:\\work"),
           check([&] { EXPECT_EQ(message_line(m), waiting("Conflicting path")); }),
           keys({"x", "Esc"}), check([&] { EXPECT_EQ(title_of(m, 2), "D:"); }), keys({"Q"})});
}

TEST(NewPath, APathThroughAnAliasOpensTheLongNamedDirectory) {
    TestMachine m;
    // The alias takes the first six letters without spaces, in upper case, then ~1: "Long
    // Directory Name" gives LONGDI~1, and "Quarterly Report.txt" gives QUARTE~1.TXT.
    m.dir.write_file("Long Directory Name/Quarterly Report.txt", "q");
    m.run({check([&] { EXPECT_EQ(entry_name(m, 1, 0), "LONGDI~1    "); }),
           new_path("F5", "C:\\LONGDI~1"), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\LONGDI~1");
               EXPECT_EQ(entry_name(m, 1, 2), "QUARTE~1 TXT");
           }),
           keys({"Q"})});
}

TEST(NewPath, ATitleOfAliasesTooWideForOneLineTakesTwoInsideTheFrame) {
    TestMachine m;
    m.dir.write_file("Long Directory/Long Directory/Long Directory/Long Directory/Deep File.txt",
                     "d");
    // A line inside the frame holds 37 characters, columns 1 to 37. This path needs 3 for C:\, 32
    // for four aliases and 3 for the backslashes between them: 38, one too many. The first title
    // line takes 30 and is padded with 7 spaces.
    m.run({new_path("F5", "\\LONGDI~1\\LONGDI~1\\LONGDI~1\\LONGDI~1"), check([&] {
               EXPECT_EQ(m.text(1, 0, 38), "█C:\\LONGDI~1\\LONGDI~1\\LONGDI~1\\       █");
               EXPECT_EQ(m.text(2, 1, 37), "LONGDI~1                             ");
               // The list starts a row lower, with the pointer on its first entry.
               EXPECT_EQ(m.text(3, 3, 14), ".           ");
               EXPECT_EQ(m.text(5, 3, 14), "DEEPFI~1 TXT");
               EXPECT_EQ(m.cursor_row(), 3);
           }),
           keys({"End"}), check([&] { EXPECT_EQ(m.cursor_row(), 5); }), keys({"Q"})});
}

TEST(NewPath, LeftAndRightMoveBetweenListsAndDosFollows) {
    TwoDrives t;
    TestMachine& m = t.m;
    // F6 leaves the right window current, so Left comes first: F2 must cover the window that is
    // not current for Right to have something to bring back.
    m.run({new_path("F6", "sub"),
           // Help over the right list, the left window current: Right brings the list back.
           keys({"Left", "F2"}), check([&] {
               EXPECT_EQ(m.text(3, 42, 72), " F1   Help/Dir flip left window");
               EXPECT_TRUE(cursor_on(m, 1, 0));
           }),
           keys({"Right"}), check([&] {
               EXPECT_EQ(entry_name(m, 2, 2), "IN_SUB   TXT");
               EXPECT_TRUE(cursor_on(m, 2, 0));
           }),
           // DOS's directory is the right window's: a relative F10 makes it there.
           keys({"F10", "fromrt", "Enter"}),
           check([&] { EXPECT_TRUE(m.dir.exists("WORK/SUB/fromrt")); }),
           // Help over the left list with the right current; Left brings it back.
           keys({"Left", "F1"}), check([&] { EXPECT_TRUE(cursor_on(m, 2, 0)); }), keys({"Left"}),
           check([&] {
               // F1 covered the left window while it was current, which handed the pointer to the
               // right one. Left has to restore both the list and the current directory, as the
               // relative F10 below confirms by making its directory in WORK.
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               // SUB is a directory and stands before HERE.TXT, right after the two dot entries.
               EXPECT_EQ(entry_name(m, 1, 2), "SUB         ");
               EXPECT_TRUE(cursor_on(m, 1, 0));
           }),
           keys({"F10", "fromlt", "Enter"}),
           check([&] { EXPECT_TRUE(m.dir.exists("WORK/fromlt")); }), keys({"Q"})});
}

}  // namespace
