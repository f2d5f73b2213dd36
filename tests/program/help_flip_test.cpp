// The F1/F2 flip with directories in both windows.
#include <gtest/gtest.h>

#include <string>

#include "dos/heap.h"
#include "screen/screen.h"
#include "support/test_machine.h"
#include "windows/records.h"
#include "windows/show_directory.h"

namespace {

using support::check;
using support::keys;
using support::Script;
using support::TestMachine;

constexpr char help_first_line[] = " F1   Help/Dir flip left window";

// Gives the right window the directory RIGHT of drive C, as a new path for it would; the left
// window stays current.
Script right_window_shows_a_directory() {
    return check([] {
        using namespace windows;
        std::string path = "C:\\RIGHT\\";
        dos::Near<char> buffer{dos::heap_alloc(path_capacity)};
        dos::write_text(buffer.offset, path_capacity, path);
        dos::Near<EntryList> list = dos::heap_new<EntryList>();
        ASSERT_TRUE(load_directory(path, list));
        show_directory(2, buffer, list, 'C');
    });
}

struct Panes {
    bool left_help;
    bool right_help;
    int current;  // the window holding the hardware cursor
};

Panes panes(const TestMachine& m) {
    return Panes{m.text(3, 1, 31) == help_first_line, m.text(3, 42, 72) == help_first_line,
                 m.cursor_column() < 40 ? 1 : 2};
}

// Both windows show lists with the left one current, then the keys run.
struct FlipCase {
    std::vector<std::string> before;  // keys that set the situation up
    std::string key;
    Panes after;
};

TEST(HelpFlipTable, OutcomesWithListsInBothWindows) {
    const FlipCase cases[] = {
        // Both lists, left current: F1 puts help on the left and the right becomes current.
        {{}, "F1", {true, false, 2}},
        // Left help, right list current: F1 shows the left list again, right stays current.
        {{"F1"}, "F1", {false, false, 2}},
        // Both lists, left current: F2 puts help on the right, left stays current.
        {{}, "F2", {false, true, 1}},
        // Left help over its list, right current: F2 brings the left list back and makes it
        // current, and help goes into the right window.
        {{"F1"}, "F2", {false, true, 1}},
    };
    for (const FlipCase& c : cases) {
        TestMachine m;
        m.dir.write_file("LEFT.TXT", "l");
        m.dir.write_file("RIGHT/INSIDE.TXT", "r");
        Script script{right_window_shows_a_directory()};
        for (const std::string& key : c.before) script = Script{script, keys({key})};
        Panes seen{};
        m.run({script, keys({c.key}), check([&] { seen = panes(m); }), keys({"Q"})});
        EXPECT_EQ(seen.left_help, c.after.left_help) << c.key;
        EXPECT_EQ(seen.right_help, c.after.right_help) << c.key;
        EXPECT_EQ(seen.current, c.after.current) << c.key;
    }
}

TEST(HelpFlipTable, EscAndWindowSwitchLeaveTheHelpPanel) {
    TestMachine m;
    m.dir.write_file("LEFT.TXT", "l");
    m.dir.write_file("RIGHT/INSIDE.TXT", "r");
    m.run({right_window_shows_a_directory(), keys({"F1"}),
           check([&] { EXPECT_TRUE(panes(m).left_help); }), keys({"Left"}), check([&] {
               // Left shows its list again and becomes current.
               Panes now = panes(m);
               EXPECT_FALSE(now.left_help);
               EXPECT_EQ(now.current, 1);
               EXPECT_EQ(m.text(3, 3, 6), "LEFT");
           }),
           keys({"F2", "Esc"}), check([&] {
               EXPECT_FALSE(panes(m).right_help);
               EXPECT_EQ(m.text(3, 44, 45), "..");
               // The right window's list came back, but the cursor stays on the left entry.
               EXPECT_EQ(m.cursor_row(), 2);
               EXPECT_EQ(m.cursor_column(), 1);
           }),
           keys({"Down"}), check([&] {
               // Esc changed which window keys act on no more than the panels.
               EXPECT_EQ(m.cursor_row(), 3);
               EXPECT_EQ(m.cursor_column(), 1);
           }),
           keys({"Right", "Down"}), check([&] {
               EXPECT_EQ(m.cursor_row(), 3);
               EXPECT_EQ(m.cursor_column(), 42);
           }),
           keys({"Q"})});
}

TEST(HelpFlipTable, RepaintBringsEveryListBack) {
    TestMachine m;
    m.dir.write_file("LEFT.TXT", "l");
    m.dir.write_file("RIGHT/INSIDE.TXT", "r");
    m.run({right_window_shows_a_directory(), keys({"F1", "S-F10"}), check([&] {
               EXPECT_FALSE(panes(m).left_help);
               EXPECT_EQ(m.text(3, 3, 6), "LEFT");
               EXPECT_EQ(m.text(1, 42, 78).find("C:\\RIGHT"), 14u);
               EXPECT_EQ(m.text(22, 42, 51), "dir. size:");
           }),
           keys({"Q"})});
}

// Under a two-line path title the help panel's last line lies on the status line; with the list
// back, the status line is back too.
TEST(HelpFlipTable, LeavingHelpUnderATwoLineTitleWritesTheStatusLineAgain) {
    TestMachine m;
    m.dir.write_file("LEFT.TXT", "l");
    m.dir.write_file("FIRSTDIR/SECONDIR/THIRDDIR/FOURTDIR/FIFTHDIR/IN.TXT", "i");
    m.run({keys({"F6", "\\FIRSTDIR\\SECONDIR\\THIRDDIR\\FOURTDIR\\FIFTHDIR", "Enter", "F2"}),
           check([&] {
               ASSERT_EQ(m.text(2, 42, 78), "FOURTDIR\\FIFTHDIR                    ");
               EXPECT_EQ(m.text(22, 42, 71), " <CR> Execute selected command");
           }),
           keys({"Esc"}), check([&] {
               EXPECT_EQ(m.text(5, 44, 49), "IN    ");
               EXPECT_EQ(m.text(22, 42, 51), "dir. size:");
               EXPECT_EQ(m.text(22, 58, 72), "     disk left:");
           }),
           keys({"F2", "F2"}), check([&] { EXPECT_EQ(m.text(22, 58, 72), "     disk left:"); }),
           keys({"Q"})});
}

}  // namespace
