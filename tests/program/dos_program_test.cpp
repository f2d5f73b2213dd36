// Real DOS programs run by eXecute: a tiny .COM, its bytes written here, and batch files create
// files through DOS in the emulator, the rebuilt window lists them, the program sees the drives
// at their letters, and everything it writes to the console comes back.
#include <gtest/gtest.h>

#include <string>

#include "platform/exec/host_exec.h"
#include "support/host_environment.h"
#include "support/test_machine.h"

namespace {

using namespace std::string_literals;
using support::check;
using support::keys;
using support::ScopedVariable;
using support::TestMachine;

// Creates MADE.TXT holding OK, then ends.
const std::string make_file =
    "\xB4\x3C\x31\xC9\xBA\x1E\x01\xCD\x21"              // create MADE.TXT (11Eh)
    "\x89\xC3\xB4\x40\xB9\x02\x00\xBA\x27\x01\xCD\x21"  // write the 2 bytes at 127h
    "\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21"              // close, exit
    "MADE.TXT\0OK"s;

TEST(DosProgram, ExecuteRunsAComFileInTheEmulatorAndTheWindowListsWhatItMade) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    TestMachine m;
    m.dir.write_file("MAKE.COM", make_file);
    exec::HostExec real{m.machine.files, m.machine.video, m.front};
    m.machine.exec = &real;
    m.run({keys({"X", "Enter"}), check([&] {
               EXPECT_EQ(m.dir.read_file("MADE.TXT"), "OK");
               EXPECT_EQ(m.text(24, 1, 30), "   Press any key to continue  ");
           }),
           keys({"Enter"}), check([&] {
               EXPECT_EQ(m.text(2, 3, 14), "MADE     TXT");
               EXPECT_EQ(m.text(3, 3, 14), "MAKE     COM");
           }),
           keys({"Q"})});
}

// A batch file goes through the interpreter to the emulator, which closes after it: its lines
// stay on the screen until a key, and the rebuilt window lists the file it made.
TEST(DosProgram, ExecuteRunsABatchFileInTheEmulatorAndTheProgramComesBack) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    TestMachine m;
    m.dir.write_file("GO.BAT", "echo HELLO\r\necho OK>MADE.TXT\r\n");
    exec::HostExec real{m.machine.files, m.machine.video, m.front};
    m.machine.exec = &real;
    m.run({keys({"X", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("MADE.TXT"));
               EXPECT_NE(m.front.console.find("HELLO"), std::string::npos) << m.front.console;
           }),
           keys({"Enter"}), check([&] {
               EXPECT_EQ(m.text(2, 3, 14), "GO       BAT");
               EXPECT_EQ(m.text(3, 3, 14), "MADE     TXT");
           }),
           keys({"Q"})});
}

// A directory whose name holds a double quote is mounted for the emulator all the same, and it
// is that directory's program that runs, not one of a directory its name begins with.
TEST(DosProgram, ADirectoryNamedWithADoubleQuoteRunsItsOwnProgram) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    const std::string odd = "we\" x";
    TestMachine m({.start_subdir = odd});
    m.dir.write_file(odd + "/GO.BAT", "echo OK>MADE.TXT\r\n");
    m.dir.write_file("we/GO.BAT", "echo WRONG>MADE.TXT\r\n");
    exec::HostExec real{m.machine.files, m.machine.video, m.front};
    m.machine.exec = &real;
    m.run({keys({"Down", "Down", "X", "Enter"}), keys({"Enter"}), keys({"Q"})});
    EXPECT_EQ(m.dir.read_file(odd + "/MADE.TXT"), "OK\r\n");
    EXPECT_FALSE(m.dir.exists("we/MADE.TXT"));
}

// Prints its first FCB's drive byte as a digit, then what A:FILE.TXT holds.
const std::string show_drive_a =
    "\x8A\x16\x5C\x00\x80\xC2\x30\xB4\x02\xCD\x21"      // print the drive byte plus "0"
    "\xB8\x00\x3D\xBA\x32\x01\xCD\x21\x72\x18"          // open A:FILE.TXT (132h)
    "\x89\xC3\xB4\x3F\xB9\x40\x00\xBA\x3D\x01\xCD\x21"  // read up to 64 bytes to 13Dh
    "\x89\xC1\xB4\x40\xBB\x01\x00\xBA\x3D\x01\xCD\x21"  // write them to standard output
    "\xB8\x00\x4C\xCD\x21"                              // exit
    "A:FILE.TXT\0"s;

// Ends with exit code 3.
const std::string exit_3 = "\xB8\x03\x4C\xCD\x21"s;

// The drive letters typed and the paths a program keeps point where they point for trelm:
// A: is trelm's A:, in the directory the right window made current there.
TEST(DosProgram, TheProgramSeesEveryDriveAtItsLetterInItsCurrentDirectory) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    TestMachine m({.drives = "A=@/floppy", .start_subdir = "WORK"});
    m.dir.write_file("floppy/FILE.TXT", "ROOT OF A");
    m.dir.write_file("floppy/SUB/FILE.TXT", "SUB OF A");
    m.dir.write_file("WORK/SHOW.COM", show_drive_a);
    exec::HostExec real{m.machine.files, m.machine.video, m.front};
    m.machine.exec = &real;
    m.run({keys({"F6", "A:\\SUB", "Enter", "Left", "Down", "Down", "X", "a:file.txt b", "Enter"}),
           check([&] { EXPECT_EQ(m.front.console, "1SUB OF A"); }), keys({"Enter", "Q"})});
}

// A line that redirects its own output does not take the rest of the batch file's output with
// it, and the exit code it leaves is still the one IF ERRORLEVEL sees.
TEST(DosProgram, EveryLineOfABatchFileShowsAroundOneThatRedirects) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    TestMachine m;
    m.dir.write_file("GO.BAT",
                     "@echo off\r\necho HELLO\r\necho X > F.TXT\r\necho AFTER\r\nEXIT3 > NUL\r\n"
                     "if errorlevel 3 echo LEVEL 3\r\nif errorlevel 4 echo LEVEL 4\r\necho LAST");
    m.dir.write_file("EXIT3.COM", exit_3);
    exec::HostExec real{m.machine.files, m.machine.video, m.front};
    m.machine.exec = &real;
    m.run({keys({"Down", "X", "Enter"}), check([&] {
               EXPECT_EQ(m.front.console, "HELLO\r\nAFTER\r\nLEVEL 3\r\nLAST\r\n");
               EXPECT_EQ(m.dir.read_file("F.TXT"), "X\r\n");
           }),
           keys({"Enter", "Q"})});
}

// A read-only drive is one the emulator cannot write either.
TEST(DosProgram, AReadOnlyDriveStaysReadOnlyInTheEmulator) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    TestMachine m({.drives = "R=@/ro,ro", .start_subdir = "WORK"});
    m.dir.write_file("ro/OLD.TXT", "kept");
    m.dir.write_file(
        "WORK/GO.BAT",
        "@echo off\r\necho X > R:\\NEW.TXT\r\ndel R:\\OLD.TXT\r\ntype R:\\OLD.TXT\r\n");
    exec::HostExec real{m.machine.files, m.machine.video, m.front};
    m.machine.exec = &real;
    m.run({keys({"Down", "Down", "X", "Enter"}), check([&] {
               EXPECT_NE(m.front.console.find("kept"), std::string::npos) << m.front.console;
           }),
           keys({"Enter", "Q"})});
    EXPECT_FALSE(m.dir.exists("ro/NEW.TXT"));
    EXPECT_EQ(m.dir.read_file("ro/OLD.TXT"), "kept");
}

}  // namespace
