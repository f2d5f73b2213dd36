// Hide, Unhide, Protect and Unprotect on real files: the letters on screen and the disk agree,
// only the changed lines on screen are drawn, and marks stay.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>

#include "program/host_features.h"
#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::TestMachine;

mode_t mode_of(const TestMachine& m, const std::string& name) {
    struct stat status {};
    stat(m.dir.at(name).c_str(), &status);
    return status.st_mode & 07777;
}

TEST(AttributeCommand, ProtectAllReachesFilesAndDirectoriesButNotTheDotEntries) {
    TestMachine m({.start_subdir = "WORK"});
    m.dir.make_dir("WORK/SUB");
    m.dir.write_file("WORK/A.TXT", "a");
    m.run({keys({"S-F5", "A"}), check([&] {
               EXPECT_EQ(m.text(3, 3, 4), "..");
               EXPECT_EQ(support::entry_letters(m, 1, 0), "   ");
               EXPECT_EQ(support::entry_letters(m, 1, 1), "   ");
               EXPECT_EQ(support::entry_letters(m, 1, 2), "  R");  // SUB
               EXPECT_EQ(support::entry_letters(m, 1, 3), "  R");  // A.TXT
           }),
           keys({"S-F6", "A"}), check([&] { EXPECT_EQ(support::entry_letters(m, 1, 3), "   "); }),
           keys({"S-F5", "Esc"}), check([&] { EXPECT_EQ(support::entry_letters(m, 1, 3), "   "); }),
           keys({"Down", "Down", "Down", "S-F5", "C"}),
           check([&] { EXPECT_EQ(support::entry_letters(m, 1, 3), "  R"); }), keys({"Q"})});
    EXPECT_EQ(mode_of(m, "WORK/A.TXT") & 0222, 0u);
}

// DOS never kept a program from writing into a read-only directory: the directory shows R and
// its host mode keeps the write bits. A dot-name stays hidden whatever Unhide asks.
TEST(AttributeCommand, AProtectedDirectoryStaysWritableAndADotNameStaysHidden) {
    TestMachine m;
    if (!program_test::keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes here";
    m.dir.make_dir("SUB");
    m.dir.write_file(".profile", "p");
    // The list reads SUB, then .PROFILE.
    m.run({keys({"S-F5", "C"}), check([&] { EXPECT_EQ(support::entry_letters(m, 1, 0), "  R"); }),
           keys({"Down"}), check([&] { EXPECT_EQ(support::entry_letters(m, 1, 1), " H "); }),
           keys({"S-F4", "C"}), check([&] { EXPECT_EQ(support::entry_letters(m, 1, 1), " H "); }),
           keys({"Q"})});
    EXPECT_NE(mode_of(m, "SUB") & 0200, 0u);
}

TEST(AttributeCommand, HiddenFileStaysListedAndUnhideKeepsReadOnly) {
    TestMachine m;
    if (!program_test::keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes here";
    m.dir.write_file("A.TXT", "a");
    m.dir.write_file("B.TXT", "b");
    chmod(m.dir.at("B.TXT").c_str(), 0444);
    m.run({keys({"S-F3", "c"}), check([&] { EXPECT_EQ(support::entry_letters(m, 1, 0), " H "); }),
           keys({"Down", "S-F3", "Enter"}),
           check([&] { EXPECT_EQ(support::entry_letters(m, 1, 1), " HR"); }), keys({"S-F4", "C"}),
           check([&] { EXPECT_EQ(support::entry_letters(m, 1, 1), "  R"); }), keys({"Q"})});
    EXPECT_EQ(mode_of(m, "B.TXT") & 0222, 0u);
    char value[32] = {};
    ssize_t size = getxattr(m.dir.at("A.TXT").c_str(), "user.DOSATTRIB", value, sizeof value);
    ASSERT_GT(size, 0);
    EXPECT_NE(std::stoi(std::string(value, size), nullptr, 16) & 0x02, 0);
}

// Lines outside the window are not drawn, but scrolling to them shows the change; the marks
// and the cursor stay.
TEST(AttributeCommand, MarkedEntriesBelowTheWindowChangeWithoutBeingDrawn) {
    TestMachine m;
    for (int i = 10; i < 40; ++i) m.dir.write_file("F" + std::to_string(i), "x");
    m.run({keys({"F9", "C-End", "F9", "C-Home", "S-F5", "M"}), check([&] {
               EXPECT_EQ(support::entry_letters(m, 1, 0), "  R");
               EXPECT_EQ(support::entry_letters(m, 1, 1), "   ");
               EXPECT_EQ(m.attribute(2, 3) & 0x70, 0x70);
               EXPECT_EQ(m.cursor_row(), 2);
           }),
           keys({"C-End"}), check([&] {
               EXPECT_EQ(m.text(21, 3, 5), "F39");
               EXPECT_EQ(support::entry_letters(m, 1, 19), "  R");
               EXPECT_EQ(support::entry_letters(m, 1, 18), "   ");
           }),
           keys({"Q"})});
    EXPECT_EQ(mode_of(m, "F39") & 0222, 0u);
    EXPECT_NE(mode_of(m, "F38") & 0200, 0u);
}

// A change that DOS refuses is not shown as done: here the file went after the listing.
TEST(AttributeCommand, ARefusedChangeLeavesTheLineAsItWas) {
    TestMachine m;
    m.dir.write_file("GONE.TXT", "x");
    m.dir.write_file("KEPT.TXT", "x");
    m.run({check([&] { unlink(m.dir.at("GONE.TXT").c_str()); }), keys({"S-F5", "A"}), check([&] {
               EXPECT_EQ(support::entry_letters(m, 1, 0), "   ");
               EXPECT_EQ(support::entry_letters(m, 1, 1), "  R");
           }),
           keys({"Q"})});
}

TEST(AttributeCommand, TheParentEntryAsCurrentEntryIsLeftAlone) {
    TestMachine m({.start_subdir = "WORK"});
    m.dir.write_file("WORK/A.TXT", "a");
    mode_t before = mode_of(m, "");
    m.run({keys({"Down", "S-F5", "C"}),
           check([&] { EXPECT_EQ(support::entry_letters(m, 1, 1), "   "); }), keys({"Q"})});
    EXPECT_EQ(mode_of(m, ""), before);
}

}  // namespace
