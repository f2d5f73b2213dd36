// The first screen trelm shows, cell for cell.
#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::TestMachine;

constexpr char full_bar[] =
    "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit";

std::string left_half() {
    return support::glyph(0xDD);
}
std::string right_half() {
    return support::glyph(0xDE);
}
std::string pointer() {
    return support::glyph(0x10);
}

// The fixture every first-screen test starts in: a directory and two files.
void small_tree(TestMachine& m) {
    m.dir.write_file("README", "0123456789");
    m.dir.write_file("A.B", std::string(5000, 'x'),
                     support::TempDir::local_time(1999, 12, 31, 23, 59));
    m.dir.make_dir("SUB", support::TempDir::local_time(2000, 1, 1, 9, 5));
}

// Expected text of a left-window list row (screen columns 0-38) for an inner line.
std::string left_row(const std::string& pointer_cell, const std::string& entry) {
    return left_half() + " " + pointer_cell + entry + right_half();
}

TEST(FirstScreen, ShowsTheStartDirectoryTheNoticeAndTheBarCellForCell) {
    TestMachine m;
    small_tree(m);
    m.run({check([&] {
               // Row 0: the label line between the frame's corner cells.
               EXPECT_EQ(m.text(0, 0, 38), "█               drive C               █");
               EXPECT_EQ(m.text(0, 41, 79), " " + std::string(37, ' ') + " ");
               // Row 1: the path title and the program title.
               EXPECT_EQ(m.text(1, 0, 38), "█                 C:                  █");
               EXPECT_EQ(m.text(1, 41, 79), "█          TRELM.EXE vs 4.04          █");
               // The list: the directory first, then the files in name order.
               EXPECT_EQ(m.text(2, 0, 38),
                         left_row(pointer(), "SUB          <DIR>  010100  9:05   "));
               EXPECT_EQ(m.text(3, 0, 38), left_row(" ", "A        B       8K 123199 23:59   "));
               EXPECT_EQ(m.text(4, 0, 38), left_row(" ", "README           4K 050389 14:30   "));
               for (int r = 5; r <= 21; ++r) {
                   EXPECT_EQ(m.text(r, 0, 38), left_half() + std::string(37, ' ') + right_half())
                       << r;
               }
               // The notice panel in the right window.
               EXPECT_EQ(m.text(20, 42, 78), "       Press <F2> for help" + std::string(11, ' '));
               EXPECT_EQ(m.text(11, 42, 78).substr(0, 25), "       trelm file manager");
               EXPECT_EQ(m.text(22, 41, 79), "█       two-window file manager       █");
               // The status line of the left window.
               std::string status = m.text(22, 1, 37);
               EXPECT_EQ(status.substr(0, 16), "dir. size:   12K");
               EXPECT_EQ(status.substr(16, 15), "     disk left:");
               EXPECT_NE(std::string("KMGT").find(status.back()), std::string::npos);
               // The gap between the windows and the row above the bar stay blank.
               for (int r = 0; r <= 23; ++r) EXPECT_EQ(m.text(r, 39, 40), "  ") << r;
               EXPECT_EQ(m.row(23), std::string(80, ' '));
               EXPECT_EQ(m.row(24), full_bar);
               // The hardware cursor rests in front of the pointer.
               EXPECT_EQ(m.cursor_row(), 2);
               EXPECT_EQ(m.cursor_column(), 1);
           }),
           keys({"Q"})});
}

TEST(FirstScreen, ColourAttributesStandOnBlue) {
    TestMachine m;
    small_tree(m);
    m.run({check([&] {
               EXPECT_EQ(m.attribute(0, 0), 0x17);    // frame corner block: window attribute
               EXPECT_EQ(m.attribute(0, 5), 0x1F);    // label line
               EXPECT_EQ(m.attribute(0, 41), 0x70);   // right window's corner cell
               EXPECT_EQ(m.attribute(0, 50), 0x10);   // blank of the top frame row
               EXPECT_EQ(m.attribute(1, 10), 0x70);   // title bar
               EXPECT_EQ(m.attribute(2, 0), 0x17);    // frame side
               EXPECT_EQ(m.attribute(2, 2), 0x1F);    // pointer
               EXPECT_EQ(m.attribute(2, 3), 0x17);    // entry line
               EXPECT_EQ(m.attribute(20, 49), 0x1F);  // notice text
               EXPECT_EQ(m.attribute(22, 10), 0x70);  // status line
               EXPECT_EQ(m.attribute(23, 40), 0x17);  // blank row above the bar
               EXPECT_EQ(m.attribute(24, 0), 0x70);   // highlighted first item
               EXPECT_EQ(m.attribute(24, 12), 0x17);  // other items
               EXPECT_EQ(m.attribute(5, 39), 0x10);   // gap between the windows
           }),
           keys({"Q"})});
}

TEST(FirstScreen, MonochromeOptionDropsTheBlueBackground) {
    TestMachine m({.args = {"/m"}});
    small_tree(m);
    m.run({check([&] {
               EXPECT_EQ(m.attribute(0, 5), 0x0F);
               EXPECT_EQ(m.attribute(2, 2), 0x0F);
               EXPECT_EQ(m.attribute(2, 3), 0x07);
               EXPECT_EQ(m.attribute(1, 10), 0x70);
               EXPECT_EQ(m.attribute(24, 12), 0x07);
               EXPECT_EQ(m.attribute(5, 39), 0x00);
               EXPECT_EQ(m.text(2, 0, 0), left_half());
           }),
           keys({"Q"})});
}

TEST(FirstScreen, MonochromeAdapterIsDetected) {
    TestMachine m({.colour = false});
    small_tree(m);
    m.run({check([&] { EXPECT_EQ(m.attribute(2, 3), 0x07); }), keys({"Q"})});
}

TEST(FirstScreen, SubdirectoryListsDotEntriesAndTitlesThePath) {
    TestMachine m({.start_subdir = "work"});
    m.dir.write_file("work/NOTES.TXT", "n");
    m.run({check([&] {
               EXPECT_EQ(m.text(1, 1, 37), "               C:\\WORK               ");
               EXPECT_EQ(m.text(2, 3, 20), ".            <DIR>");
               EXPECT_EQ(m.text(3, 3, 20), "..           <DIR>");
               EXPECT_EQ(m.text(4, 3, 15), "NOTES    TXT ");
           }),
           keys({"Q"})});
}

TEST(Quit, ClearsTheScreenAndHomesTheCursor) {
    TestMachine m;
    small_tree(m);
    m.run(keys({"q"}));
    for (int r = 0; r < 25; ++r) EXPECT_EQ(m.row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(m.attribute(2, 3), 0x07);
    EXPECT_EQ(m.attribute(24, 0), 0x07);
    EXPECT_EQ(m.cursor_row(), 0);
    EXPECT_EQ(m.cursor_column(), 0);
    EXPECT_FALSE(m.front.ran_out);
}

TEST(Quit, EnterOnTheQuitItemEndsTheProgram) {
    TestMachine m;
    small_tree(m);
    m.run(keys({"S-Tab", "Enter"}));
    EXPECT_EQ(m.row(24), std::string(80, ' '));
}

TEST(FirstScreen, LabelOfTheDriveStandsOnTheTopFrameRow) {
    TestMachine m({.drives = "D=@/disk,label=WORK", .start_subdir = "disk"});
    m.dir.write_file("disk/A.TXT", "a");
    m.run({check([&] {
               EXPECT_EQ(m.text(0, 0, 38), "█                WORK                 █");
               EXPECT_EQ(m.attribute(0, 19), 0x1F);
               EXPECT_EQ(m.text(1, 1, 37), "                 D:                  ");
           }),
           keys({"Q"})});
}

}  // namespace
