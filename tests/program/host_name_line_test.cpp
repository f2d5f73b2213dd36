// The host name of the entry under the pointer, as the program hands it to the front: it follows
// the pointer and the current window, and is blank where the short name says it all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "support/tree.h"

namespace {

using support::check;
using support::keys;
using support::Script;
using support::TestMachine;

// The tree of a home directory: a long name, a spaced one, a lower-case one, a name that is
// its own short name, and a directory with a long name.
void home_tree(TestMachine& m) {
    support::make_tree(m, {{"IMG_20230412_101530.jpg", "photo"},
                           {"My Report.txt", "report"},
                           {"notes.txt", "notes"},
                           {"README.TXT", "read me"},
                           {"Documents/letter to Ann.txt", "dear Ann"}});
}

struct PointerCase {
    std::vector<std::string> keys;  // pressed after start-up
    std::string pointer_row;        // the left window's entry line as the pointer marks it
    std::string host_name;          // below the temporary directory; empty for a blank line
};

TEST(HostNameLine, FollowsThePointerAndIsBlankWhereTheShortNameIsTheHostName) {
    const PointerCase cases[] = {
        {{}, "►DOCUME~1", "/Documents"},
        {{"Down"}, "►IMG_20~1 JPG", "/IMG_20230412_101530.jpg"},
        {{"Down", "Down"}, "►MYREPO~1 TXT", "/My Report.txt"},
        {{"Down", "Down", "Down"}, "►NOTES    TXT", "/notes.txt"},
        {{"C-End"}, "►README   TXT", ""},
        // Into the directory: "." and ".." are their own host names.
        {{"F3"}, "►.  ", ""},
        {{"F3", "Down"}, "►.. ", ""},
        {{"F3", "Down", "Down"}, "►LETTER~1 TXT", "/Documents/letter to Ann.txt"},
    };
    for (const PointerCase& c : cases) {
        TestMachine m;
        home_tree(m);
        Script script;
        for (const std::string& key : c.keys) script = Script{script, keys({key})};
        std::string shown, pointer;
        m.run({script, check([&] {
                   shown = m.front.host_name;
                   pointer = m.text(m.cursor_row(), 2, 14);
               }),
               keys({"Q"})});
        std::string expected = c.host_name.empty() ? "" : m.dir.path() + c.host_name;
        EXPECT_EQ(shown, expected) << c.pointer_row;
        EXPECT_EQ(pointer.rfind(c.pointer_row, 0), 0u) << pointer << " for " << c.pointer_row;
    }
}

TEST(HostNameLine, FollowsTheCurrentWindow) {
    TestMachine m;
    home_tree(m);
    std::string letter = m.dir.at("Documents/letter to Ann.txt");
    // F4 shows the directory under the pointer in the right window and makes it current.
    m.run({keys({"F4"}), check([&] { EXPECT_EQ(m.front.host_name, ""); }), keys({"Down", "Down"}),
           check([&] { EXPECT_EQ(m.front.host_name, letter); }), keys({"Left"}),
           check([&] { EXPECT_EQ(m.front.host_name, m.dir.at("Documents")); }), keys({"Down"}),
           check([&] { EXPECT_EQ(m.front.host_name, m.dir.at("IMG_20230412_101530.jpg")); }),
           // F1 puts the help panel over the left list and makes the right window current.
           keys({"F1"}), check([&] { EXPECT_EQ(m.front.host_name, letter); }), keys({"Q"})});
}

TEST(HostNameLine, IsBlankForAnEntryGoneFromTheDisk) {
    TestMachine m;
    home_tree(m);
    m.run({keys({"Down"}), check([&] {
               EXPECT_EQ(m.front.host_name, m.dir.at("IMG_20230412_101530.jpg"));
               std::remove(m.dir.at("My Report.txt").c_str());
           }),
           keys({"Down"}), check([&] {
               EXPECT_EQ(m.text(m.cursor_row(), 2, 14), "►MYREPO~1 TXT");
               EXPECT_EQ(m.front.host_name, "");
           }),
           keys({"Q"})});
}

// Pointing at an entry never asks for a disk: a floppy taken out just leaves the line blank.
TEST(HostNameLine, AFloppyTakenOutLeavesItBlankWithoutAskingForTheDisk) {
    TestMachine m({.drives = "A=@/floppy", .start_subdir = "floppy"});
    m.dir.write_file("floppy/Letter to Ann.txt", "dear Ann");
    m.dir.write_file("floppy/Long letter.txt", "dear Bob");
    std::string floppy = m.dir.at("floppy");
    m.run({check([&] {
               EXPECT_EQ(m.front.host_name, floppy + "/Letter to Ann.txt");
               ASSERT_EQ(std::rename(floppy.c_str(), (floppy + ".out").c_str()), 0);
           }),
           keys({"Down"}), check([&] {
               EXPECT_EQ(m.front.host_name, "");
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks") << m.dump();
               ASSERT_EQ(std::rename((floppy + ".out").c_str(), floppy.c_str()), 0);
           }),
           keys({"Up"}),
           check([&] { EXPECT_EQ(m.front.host_name, floppy + "/Letter to Ann.txt"); }),
           keys({"Q"})});
}

}  // namespace
