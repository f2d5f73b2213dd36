// Real DOS programs run by eXecute: a tiny .COM, its bytes written here, and a batch file create
// files through DOS in the emulator, and the rebuilt window lists them.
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

}  // namespace
