// Start-up refusals, the memory figures, and reading the first directory.
#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::TestMachine;

// A name made of a prefix and a number, such as F1000.
std::string numbered(std::string prefix, int number) {
    prefix += std::to_string(number);
    return prefix;
}

// The three sizes lie below the 93 KB that the next test accepts, with 92 on the boundary. The
// script is empty, so the program has to end by itself, without waiting for a key.
TEST(StartUp, RefusesWithTooLittleMemoryOnTheConsoleAndLeavesTheScreenAlone) {
    for (int kb : {92, 80, 40}) {
        TestMachine m({.memory_kb = kb});
        m.dir.write_file("A.TXT", "a");
        m.run({});
        EXPECT_EQ(m.front.console,
                  "Sorry, not enough memory to run.\r\n"
                  "This program requires, after loaded, 14k of free memory\r\n")
            << kb;
        EXPECT_EQ(m.front.keys_waited, 0);
        EXPECT_EQ(m.row(1), std::string(80, ' '));
    }
}

// 93 is one more than the largest size refused above; the two tests together fix the limit from
// both sides.
TEST(StartUp, RunsWithTheSmallestHeapThatIsEnough) {
    TestMachine m({.memory_kb = 93});
    m.dir.write_file("A.TXT", "a");
    m.run({check([&] { EXPECT_EQ(m.text(2, 3, 9), "A      "); }), keys({"Q"})});
    EXPECT_EQ(m.front.console, "");
}

TEST(StartUp, EmptyDirectoryEndsAfterItsMessage) {
    TestMachine m;
    m.run({check([&] {
               EXPECT_EQ(m.row(24).substr(0, 62),
                         " Either the current directory is empty or we ran out of memory");
               // The drive title is centred in the 37 columns of the left window: two characters
               // leave 17 columns before them and 18 after.
               EXPECT_EQ(m.text(1, 1, 37).find("C:"), 17u);
           }),
           keys({"x"})});
    EXPECT_FALSE(m.front.ran_out);
    // The screen stays as drawn.
    EXPECT_EQ(m.row(24).substr(1, 6), "Either");
}

// The files are F1000 to F1800, so the 800th is F1799 and F1800 is the one left out. Each of the
// two messages takes its own key before the list can be used.
TEST(StartUp, ReadsTheFirst800EntriesOfALargerDirectory) {
    TestMachine m;
    for (int i = 0; i < 801; ++i) m.dir.write_file(numbered("F", 1000 + i), "");
    m.run(
        {check([&] { EXPECT_EQ(m.row(24).substr(0, 36), " Over 800 entries in this Directory."); }),
         keys({"x"}),
         check([&] { EXPECT_EQ(m.row(24).substr(0, 28), " Remaining entries not read."); }),
         keys({"x", "C-End"}), check([&] {
             // The last entry read is the 800th in name order.
             EXPECT_EQ(m.text(21, 3, 7), "F1799");
         }),
         keys({"Q"})});
}

// 500 files stay under the limit of 800 entries, so it is the small heap that stops the reading.
// The entries read before that remain usable.
TEST(StartUp, ReadsWhatFitsWhenTheHeapRunsOut) {
    TestMachine m({.memory_kb = 93});
    for (int i = 0; i < 500; ++i) m.dir.write_file(numbered("F", 1000 + i), "");
    m.run({check([&] {
               EXPECT_EQ(m.row(24).substr(0, 43), " Out of memory, remaining entries not read.");
           }),
           keys({"x", "C-Home"}), check([&] { EXPECT_EQ(m.text(2, 3, 7), "F1000"); }),
           keys({"Q"})});
}

TEST(StartUp, ReturnOptionGoesBackToTheStartDirectoryAtQuit) {
    TestMachine m({.args = {"/r"}, .start_subdir = "work"});
    m.dir.write_file("work/A.TXT", "a");
    m.run(keys({"Q"}));
    // Checked after the run has ended, because what matters is the directory left behind at quit.
    EXPECT_EQ(m.machine.files.current_host_directory(), m.dir.at("work"));
}

TEST(StartUp, TerminalOptionSendsSetUpAtStartAndResetAtQuit) {
    TestMachine m({.args = {"/H"}});
    m.dir.write_file("A.TXT", "a");
    m.run(keys({"Q"}));
    // The whole console text is compared, so the set-up string has to come first, the reset string
    // second, and nothing else around them.
    EXPECT_EQ(m.front.console,
              "\x1b&k1\\\x1b*dK\x1b[11m\x1b[2h"
              "\x1b&k0\\\x1b*dL\x1b[10m\x1b[2l");
}

}  // namespace
