// Host paths typed at the path prompts: the drive whose root holds the path answers it, a path
// no drive holds is refused with a plain message, and DOS paths with "/" stay DOS paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/test_machine.h"
#include "support/tree.h"

namespace {

using support::check;
using support::entry_name;
using support::keys;
using support::message_line;
using support::Script;
using support::TempDir;
using support::TestMachine;
using support::title_of;
using support::waiting;

constexpr std::size_t input_limit = 65;  // characters a prompt takes

// Types a host path at a prompt and presses Enter; the path must fit the prompt.
Script typed(const std::string& path) {
    EXPECT_LE(path.size(), input_limit) << path;
    return keys({path, "Enter"});
}

std::string no_drive_holds(const std::string& path) {
    return waiting("No drive holds " + path);
}

// C: holds WORK\SUB, a long-named directory and the files to copy; trelm starts in C:\WORK.
TestMachine& work_tree(TestMachine& m) {
    return support::make_tree(m, {{"WORK/SUB/IN_SUB.TXT", "s"},
                                  {"WORK/A.TXT", "alpha"},
                                  {"Long Directory/Inside.txt", "i"}});
}

TEST(HostPathPrompts, NewPathShowsTheDirectoryOnTheDriveWithTheLongestRoot) {
    TestMachine m({.drives = "D=@/WORK/SUB", .start_subdir = "WORK"});
    work_tree(m);
    m.dir.make_dir("WORK/SUB/DEEPER");
    m.run({keys({"F5"}), typed(m.dir.at("WORK")), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:\\WORK");
               EXPECT_EQ(entry_name(m, 1, 2), "SUB         ");
           }),
           // A final slash, a long name and a path inside D:'s root, which is longer than C:'s.
           keys({"F6"}), typed(m.dir.at("Long Directory/")),
           check([&] { EXPECT_EQ(title_of(m, 2), "C:\\LONGDI~1"); }), keys({"F6"}),
           typed(m.dir.at("WORK/SUB/DEEPER")), check([&] {
               EXPECT_EQ(title_of(m, 2), "D:\\DEEPER");
               EXPECT_EQ(support::frame_text(m, 2, 0), "drive D");
           }),
           keys({"F5"}), typed(m.dir.at("WORK/SUB")),
           check([&] { EXPECT_EQ(title_of(m, 1), "D:"); }), keys({"Q"})});
}

TEST(HostPathPrompts, AHostPathNoDriveHoldsIsSaidAndThePromptAsksAgain) {
    TempDir elsewhere;
    TestMachine m({.start_subdir = "WORK"});
    work_tree(m);
    support::MessageLines lines;
    m.run({keys({"F5"}), typed(elsewhere.path()), lines.look(m), keys({"x"}), lines.look(m),
           // A directory beside the drive's root, that does not exist yet, is the host's too.
           typed(elsewhere.path() + "/new"), lines.look(m), keys({"x"}),
           // The same place through the path of the drive is fine.
           typed(m.dir.at("WORK/SUB")), check([&] { EXPECT_EQ(title_of(m, 1), "C:\\WORK\\SUB"); }),
           keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{no_drive_holds(elsewhere.path()), "New path ?",
                                                    no_drive_holds(elsewhere.path() + "/new")}));
}

TEST(HostPathPrompts, ALongHostPathNoDriveHoldsShowsItsEndBeforeTheKeyText) {
    TempDir elsewhere;
    std::string deep = elsewhere.path() + "/" + std::string(60 - elsewhere.path().size(), 'd');
    elsewhere.make_dir(deep.substr(elsewhere.path().size() + 1));
    TestMachine m;
    m.dir.write_file("FILE.TXT", "f");
    std::string shown;
    m.run({keys({"F5"}), typed(deep), check([&] { shown = message_line(m); }), keys({"x", "Esc"}),
           keys({"Q"})});
    EXPECT_EQ(shown, waiting("No drive holds ..." + deep.substr(deep.size() - 32)));
    EXPECT_EQ(shown.size(), 77u);
}

// A text starting with "/" whose host path, or the directory that would hold it, the host does
// not have is a DOS path from the current drive's root; so is a host path no drive holds that
// DOS knows.
TEST(HostPathPrompts, ASlashPathTheHostDoesNotHaveStaysADosPath) {
    TestMachine m({.start_subdir = "WORK"});
    work_tree(m);
    m.dir.make_dir("TMP");
    m.run({keys({"F5"}), typed("/WORK/SUB"),
           check([&] { EXPECT_EQ(title_of(m, 1), "C:\\WORK\\SUB"); }), keys({"F5"}),
           typed("/longdi~1"), check([&] { EXPECT_EQ(title_of(m, 1), "C:\\LONGDI~1"); }),
           keys({"F5"}), typed("/"), check([&] { EXPECT_EQ(title_of(m, 1), "C:"); }),
           // The host's own /tmp is on no drive, but C:\TMP exists.
           keys({"F5"}), typed("/tmp"), check([&] { EXPECT_EQ(title_of(m, 1), "C:\\TMP"); }),
           keys({"F5"}), typed("/NOWHERE/AT/ALL"),
           check([&] { EXPECT_EQ(message_line(m), waiting("Invalid path")); }),
           keys({"x", "Esc", "Q"})});
}

TEST(HostPathPrompts, CopyAndMoveGoToATypedHostPath) {
    TempDir stick;
    stick.make_dir("photos");
    TestMachine m({.drives = "E=" + stick.path(), .start_subdir = "WORK"});
    work_tree(m);
    m.dir.write_file("WORK/B.TXT", "bravo");
    support::MessageLines lines;
    // The right window shows the notice, so the destination is asked for at once.
    m.run({keys({"Down", "Down", "Down", "C", "C"}), lines.look(m),
           typed(stick.path() + "/photos/"),
           // Move stays on the source's drive: a host path on C: is fine.
           keys({"Down", "M", "C"}), lines.look(m), typed(m.dir.at("WORK/SUB")), keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{"Destination path?", "Destination path?"}));
    EXPECT_EQ(stick.read_file("photos/A.TXT"), "alpha");
    EXPECT_EQ(m.dir.read_file("WORK/A.TXT"), "alpha");
    EXPECT_EQ(m.dir.read_file("WORK/SUB/B.TXT"), "bravo");
    EXPECT_FALSE(m.dir.exists("WORK/B.TXT"));
}

// The source's own directory, typed as a host path, is refused as it is typed as a DOS path.
TEST(HostPathPrompts, ADestinationNoDriveHoldsOrTheSourceItselfIsAskedForAgain) {
    TempDir elsewhere;
    TestMachine m({.start_subdir = "WORK"});
    work_tree(m);
    support::MessageLines lines;
    m.run({keys({"Down", "Down", "Down", "C", "C"}), typed(elsewhere.path()), lines.look(m),
           keys({"x"}), lines.look(m), typed(m.dir.at("WORK/")), lines.look(m), keys({"x"}),
           lines.look(m), keys({"Esc", "Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{no_drive_holds(elsewhere.path()), "Destination path?",
                                        waiting("Conflicting path"), "Destination path?"}));
    EXPECT_FALSE(elsewhere.exists("A.TXT"));
    EXPECT_EQ(m.dir.read_file("WORK/A.TXT"), "alpha");
}

TEST(HostPathPrompts, MakeDirectoryAndRenameTakeHostPaths) {
    TempDir elsewhere;
    TestMachine m({.start_subdir = "WORK"});
    work_tree(m);
    support::MessageLines lines;
    m.run({keys({"F10"}), typed(m.dir.at("WORK/SUB/made")), keys({"F10"}),
           typed(elsewhere.at("made")), lines.look(m), keys({"x"}),
           // Rename A.TXT (the fourth entry: ., .., SUB, A.TXT) into SUB under a new name.
           keys({"Down", "Down", "Down", "R"}), typed(m.dir.at("WORK/SUB/moved.txt")),
           keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{no_drive_holds(elsewhere.at("made"))}));
    EXPECT_TRUE(m.dir.exists("WORK/SUB/made"));
    EXPECT_FALSE(elsewhere.exists("made"));
    EXPECT_EQ(m.dir.read_file("WORK/SUB/moved.txt"), "alpha");
    EXPECT_FALSE(m.dir.exists("WORK/A.TXT"));
}

}  // namespace
