// F10: directories made from typed paths, both shown lists read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::entry_name;
using support::keys;
using support::message_line;
using support::TempDir;
using support::TestMachine;
using support::title_of;
using support::waiting;

// trelm starts in C:\WORK; F4 on ".." puts C:\ into the right window, then Left makes the left
// window current again.
support::Script both_windows_on_c() {
    // A list below the root opens with the pointer on ".", so one Down reaches "..", the entry F4
    // acts on. A root list has no "..", which is why the tests using this script start in WORK.
    return keys({"Down", "F4", "Left"});
}

TEST(MakeDirectory, ARelativePathIsMadeInTheCurrentWindowsDirectoryInLowerCase) {
    TestMachine m({.start_subdir = "WORK"});
    m.dir.write_file("WORK/FILE.TXT", "f");
    m.run({both_windows_on_c(), keys({"F10"}),
           check([&] { EXPECT_EQ(message_line(m), "Enter path -"); }), keys({"New", "Enter"}),
           check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/new"));
               // Entries 0 and 1 are "." and "..", and directories stand before files, so the new
               // name takes index 2 and pushes FILE.TXT to 3.
               EXPECT_EQ(entry_name(m, 1, 2), "NEW         ");
               EXPECT_TRUE(support::cursor_on(m, 1, 0));
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

TEST(MakeDirectory, AnAbsolutePathRereadsBothWindowsAndDropsTheirMarks) {
    TestMachine m({.start_subdir = "WORK"});
    m.dir.write_file("WORK/FILE.TXT", "f");
    m.dir.write_file("TOP.TXT", "t");
    // Entry n stands on screen row n + 2: FILE.TXT is marked on row 4 on the left, TOP.TXT on row
    // 3 on the right, below WORK.
    m.run({both_windows_on_c(), keys({"End", "F9", "Right", "End", "F9", "Left"}),
           check([&] { EXPECT_EQ(m.attribute(4, 3), 0x70); }), keys({"F10", "c:\\made", "Enter"}),
           check([&] {
               EXPECT_TRUE(m.dir.exists("made"));
               // Right (C:\): MADE, WORK, TOP.TXT; left (C:\WORK) unchanged but read again.
               EXPECT_EQ(entry_name(m, 2, 0), "MADE        ");
               EXPECT_EQ(entry_name(m, 2, 2), "TOP      TXT");
               // MADE has pushed TOP.TXT from row 3 to row 4, so its mark must be looked for
               // there; 0x17 is a plain line, 0x70 a marked one.
               EXPECT_EQ(m.attribute(4, 44), 0x17);
               EXPECT_EQ(entry_name(m, 1, 2), "FILE     TXT");
               EXPECT_EQ(m.attribute(4, 3), 0x17);
               EXPECT_EQ(m.text(22, 22, 31), "disk left:");
               // The left window stays current.
               EXPECT_TRUE(support::cursor_on(m, 1, 0));
           }),
           keys({"Q"})});
}

TEST(MakeDirectory, AWindowShowingHelpIsLeftAlone) {
    TestMachine m({.start_subdir = "WORK"});
    m.dir.write_file("WORK/FILE.TXT", "f");
    // MADE would sort ahead of WORK in C:\, so finding WORK still at entry 0 after the second F2
    // shows that the hidden list was not read again.
    m.run({both_windows_on_c(), keys({"F2", "F10", "\\made", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("made"));
               EXPECT_EQ(m.text(3, 42, 72), " F1   Help/Dir flip left window");
           }),
           // The panel flips back to the list read from disk before it.
           keys({"F2"}), check([&] { EXPECT_EQ(entry_name(m, 2, 0), "WORK        "); }),
           keys({"Q"})});
}

TEST(MakeDirectory, RefusalsSayWhyAndChangeNothing) {
    TempDir read_only;
    TestMachine m({.drives = "R=" + read_only.path() + ",ro"});
    m.dir.make_dir("THERE");
    m.dir.write_file("FILE.TXT", "f");
    struct Case {
        const char* typed;
        const char* message;
    };
    // A missing parent and a read-only drive give the same text as an existing name, so the
    // message alone cannot tell these cases apart.
    const Case cases[] = {
        {"there", "Directory already exists"},
        {"nowhere\\deeper", "Directory already exists"},
        {"q:\\new", "Invalid Drive "},
        {"r:\\new", "Directory already exists"},
    };
    support::Script script;
    // Nothing runs in this loop: each turn wraps the script so far and adds three steps. The
    // checks refer to elements of cases, which must therefore outlive the run below.
    for (const Case& c : cases) {
        script = {script, keys({"F10", c.typed, "Enter"}),
                  check([&] { EXPECT_EQ(message_line(m), waiting(c.message)) << c.typed; }),
                  keys({"x"})};
    }
    m.run({script, keys({"F10", "esc", "Esc"}), check([&] {
               EXPECT_EQ(title_of(m, 1), "C:");
               EXPECT_EQ(entry_name(m, 1, 0), "THERE       ");
               EXPECT_EQ(entry_name(m, 1, 1), "FILE     TXT");
               EXPECT_FALSE(m.dir.exists("nowhere"));
               EXPECT_FALSE(m.dir.exists("esc"));
           }),
           keys({"Q"})});
    EXPECT_FALSE(std::filesystem::exists(read_only.at("new")));
}

}  // namespace
