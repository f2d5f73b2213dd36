// The critical-error hook: a floppy drive that is not ready asks for a disk until it is there;
// other drives and other errors get the handler that was in place before.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/pc/pc.h"
#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::message_line;
using support::TestMachine;

// Renaming the host directory behind a drive makes the drive not ready while the program runs.
// put_back needs the same name, since it looks for it with ".out" added.
void take_out(const TestMachine& m, const std::string& name) {
    ASSERT_EQ(std::rename(m.dir.at(name).c_str(), m.dir.at(name + ".out").c_str()), 0);
}
void put_back(const TestMachine& m, const std::string& name) {
    ASSERT_EQ(std::rename(m.dir.at(name + ".out").c_str(), m.dir.at(name).c_str()), 0);
}

TEST(CriticalError, AFloppyNotReadyAsksForADiskUntilItIsThere) {
    for (const char* letter : {"A", "B"}) {
        TestMachine m({.drives = std::string(letter) + "=@/floppy", .start_subdir = "floppy"});
        m.dir.write_file("floppy/LETTER.TXT", "x");
        std::string prompt =
            std::string("Install disk in drive ") + letter + ": -   Press any key to continue";
        // The directory goes away inside the script, after the start, because the program starts
        // in it. S-F2 then runs into the missing drive. The x is pressed while it is still away,
        // so the prompt has to come back; put_back runs before Enter, so that retry succeeds.
        m.run({check([&] { take_out(m, "floppy"); }), keys({"S-F2"}),
               check([&] { EXPECT_EQ(message_line(m), prompt) << letter; }), keys({"x"}),
               check([&] {
                   EXPECT_EQ(message_line(m), prompt) << "asked again";
                   put_back(m, "floppy");
               }),
               keys({"Enter"}), check([&] {
                   EXPECT_EQ(m.text(24, 0, 9), "cLearmarks") << letter;
                   EXPECT_EQ(m.text(2, 3, 8), "LETTER");
               }),
               keys({"Q"})});
    }
}

TEST(CriticalError, AHardDiskNotReadyGoesToThePreviousHandler) {
    // Drives D: and Q: (number 16, whose low four bits are those of A:) fail without a prompt.
    for (const char* letter : {"D", "Q"}) {
        TestMachine m({.drives = std::string(letter) + "=@/disk", .start_subdir = "disk"});
        m.dir.write_file("disk/LETTER.TXT", "x");
        // The check right after S-F2 must already find the command bar. If a prompt stood there,
        // the following Q would answer it instead of quitting.
        m.run({check([&] { take_out(m, "disk"); }), keys({"S-F2"}), check([&] {
                   EXPECT_EQ(message_line(m).find("Install disk"), std::string::npos) << letter;
                   EXPECT_EQ(m.text(24, 0, 9), "cLearmarks") << letter;
               }),
               keys({"Q"})});
    }
}

// Interrupt 0x24 is the DOS critical-error vector. During the run it holds another handler while
// 0x90 holds the default one; after Q both hold the default. The machine object outlives the run,
// so its vectors can still be read here.
TEST(CriticalError, QuitPutsThePreviousHandlerBack) {
    TestMachine m;
    m.dir.write_file("ONE.TXT", "1");
    m.run({check([&] {
               EXPECT_NE(m.machine.pc.vectors[0x24], pc::default_critical_handler);
               EXPECT_EQ(m.machine.pc.vectors[0x90], pc::default_critical_handler);
           }),
           keys({"Q"})});
    EXPECT_EQ(m.machine.pc.vectors[0x24], pc::default_critical_handler);
    EXPECT_EQ(m.machine.pc.vectors[0x90], pc::default_critical_handler);
}

}  // namespace
