// The screen while a command works over a marked set: every message the command writes and every
// line it redraws reaches the front as it happens, not only at the next key wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/host_features.h"
#include "support/screen_reading.h"
#include "support/test_machine.h"
#include "support/tree.h"

namespace {

using support::check;
using support::keys;
using support::messages_shown;
using support::Script;
using support::TestMachine;

constexpr const char* command_bar =
    "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit";

// trelm starts in C:\SRC (".", "..", A.TXT, B.TXT, C.TXT) with A.TXT and C.TXT marked; the right
// window shows C:\DST and the left one is current.
TestMachine& source_tree(TestMachine& m) {
    return support::make_tree(
        m, {{"SRC/A.TXT", "alpha"}, {"SRC/B.TXT", "bravo"}, {"SRC/C.TXT", "charlie"}, {"DST/"}});
}
Script marked_with_destination() {
    return keys({"F6", "\\DST", "Enter", "Left", "Down", "Down", "F9", "Down", "F9"});
}
// From here on the frames are those of the command's work.
Script watch(TestMachine& m) {
    return check([&m] { m.front.frames.clear(); });
}

struct WorkCase {
    const char* name;
    std::vector<std::string> command;  // the keys up to the last question
    std::vector<std::string> shown;    // the message lines from the answer Y on
};

const WorkCase work_cases[] = {
    {"copy", {"C", "M"}, {"Copying A.TXT", "Copying C.TXT", command_bar}},
    {"move", {"M", "M"}, {"Moving A.TXT", "Moving C.TXT", command_bar}},
    {"delete", {"D", "M"}, {"Deleting A.TXT", "Deleting C.TXT", command_bar}},
    {"backup", {"B"}, {"Backing up A.TXT", "Backing up B.TXT", "Backing up C.TXT", command_bar}},
};

TEST(WorkingScreen, EachFileOfAMarkedSetIsShownAsItsWorkGoesOn) {
    for (const WorkCase& c : work_cases) {
        SCOPED_TRACE(c.name);
        TestMachine m({.start_subdir = "SRC"});
        source_tree(m);
        Script command;
        for (const std::string& key : c.command) command.steps.push_back(keys({key}).front());
        m.run({marked_with_destination(), command, watch(m), keys({"y", "Q"})});
        EXPECT_EQ(messages_shown(m), c.shown);
    }
}

// Protect over a marked set: each line takes its R as its file is changed, so a long set shows
// its progress down the window.
TEST(WorkingScreen, ProtectOfAMarkedSetShowsEachLineAsItsFileChanges) {
    TestMachine m({.start_subdir = "SRC"});
    source_tree(m);
    m.run({marked_with_destination(), keys({"S-F5"}), watch(m), keys({"M", "Q"})});
    std::vector<std::string> story;  // A.TXT's and C.TXT's letters in each frame
    for (const support::Frame& frame : m.front.frames) {
        std::string both =
            support::entry_letters(frame, 1, 2) + "|" + support::entry_letters(frame, 1, 4);
        if (story.empty() || story.back() != both) story.push_back(both);
    }
    EXPECT_EQ(story, (std::vector<std::string>{"  R|   ", "  R|  R"}));
}

}  // namespace
