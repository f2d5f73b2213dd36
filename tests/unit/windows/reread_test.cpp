// Reading a shown directory again: after a change on disk, and after a child program.
#include <gtest/gtest.h>

#include <vector>

#include "dos/heap.h"
#include "support/screen_reading.h"
#include "unit/windows/window_fixture.h"
#include "windows/new_path.h"
#include "windows/reload_window.h"
#include "windows/show_directory.h"

namespace {

using windows_test::WindowTest;

// Window w shows path as a new path would, nothing else drawn.
void show(int w, const std::string& path) {
    // The list is filled from the disk and the path copied into a heap buffer, since
    // show_directory takes both as heap objects. The first character of the path is passed as the
    // drive letter.
    auto list = dos::heap_new<windows::EntryList>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(windows::load_directory(path, list));
    dos::Near<char> buffer{dos::heap_alloc(windows::path_capacity)};
    dos::write_text(buffer.offset, windows::path_capacity, path);
    windows::show_directory(w, buffer, list, path[0]);
}

TEST_F(WindowTest, ReloadReadsTheDiskAgainFromTheFirstEntryWithoutMarks) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) machine.dir.write_file(name, "x");
    show(1, "C:\\");
    windows::Window& left = windows::window(1);
    // The mark on the second entry and the position on the third are both things the reload has to
    // drop.
    windows::entry_at(left.entries, 2)->color = windows::color_marked;
    left.current = 3;
    left.cursor_row = 2;
    machine.dir.write_file("AA.TXT", "x");
    // The other window is made current so that the check below can tell that reloading window 1
    // does not switch windows.
    windows::current_window = 2;

    windows::reload_window(1);
    EXPECT_EQ(windows::current_window, 2);
    EXPECT_EQ(left.current, 1);
    EXPECT_EQ(left.cursor_row, 0);
    EXPECT_EQ(support::entry_name(machine, 1, 1), "AA       TXT");
    for (int i = 1; const windows::DirEntry* entry = windows::entry_at(left.entries, i); ++i)
        EXPECT_EQ(entry->color, windows::color_plain) << i;
}

TEST_F(WindowTest, ReloadOfAWindowOnItsHelpPanelKeepsThePanel) {
    machine.dir.write_file("A.TXT", "x");
    show(1, "C:\\");
    std::string before = machine.row(5);
    // The mode is set by hand and no panel is drawn, so row 5 still holds what the listing left
    // there. The count of 2 shows that the list is read again even though the row stays unchanged.
    windows::window(1).mode = windows::mode_help;
    machine.dir.write_file("B.TXT", "x");
    windows::reload_window(1);
    EXPECT_EQ(windows::count_entries(windows::window(1).entries), 2);
    EXPECT_EQ(machine.row(5), before);  // nothing drawn over the panel
}

TEST_F(WindowTest, RereadKeepsThePositionBroughtInsideTheShorterList) {
    for (int i = 0; i < 30; ++i) machine.dir.write_file("F" + std::to_string(10 + i), "");
    show(1, "C:\\");
    // F10 to F34 go and F35 to F39 stay.
    for (int i = 0; i < 25; ++i) std::remove(machine.dir.at("F" + std::to_string(10 + i)).c_str());

    windows::new_path(windows::left_window, "C:\\", 12, 4);  // five entries are left
    windows::Window& left = windows::window(1);
    EXPECT_EQ(left.current, 5);
    EXPECT_EQ(left.cursor_row, 4);
    EXPECT_EQ(support::entry_name(machine, 1, 4), "F39         ");
    EXPECT_EQ(machine.front.keys_waited, 0);
}

TEST_F(WindowTest, RereadOfAVanishedDirectorySaysSoAndShowsTheKeptList) {
    machine.dir.write_file("SUB/ONE.TXT", "");
    machine.dir.write_file("SUB/TWO.TXT", "");
    show(2, "C:\\SUB\\");
    windows::window(2).current = 4;
    windows::window(2).cursor_row = 3;
    std::remove(machine.dir.at("SUB/ONE.TXT").c_str());
    std::remove(machine.dir.at("SUB/TWO.TXT").c_str());
    std::remove(machine.dir.at("SUB").c_str());
    // The check is queued before the key, so it sees the message while the program still waits.
    // Enter then ends the wait.
    machine.add(support::check([&] {
        EXPECT_EQ(machine.text(24, 1, 45), "Empty directory  Press any key to continue   ");
    }));
    machine.add(support::keys({"Enter"}));

    windows::new_path(windows::right_window, "C:\\SUB\\", 4, 3);
    EXPECT_EQ(machine.front.keys_waited, 1);
    EXPECT_EQ(windows::window_path(2), "C:\\SUB\\");
    EXPECT_EQ(support::entry_name(machine, 2, 3), "TWO      TXT");
    EXPECT_EQ(windows::window(2).current, 4);
    EXPECT_EQ(windows::window(2).cursor_row, 3);
}

TEST_F(WindowTest, NewPathWithoutRoomInTheHeapSaysSoAndChangesNothing) {
    machine.dir.write_file("A.TXT", "x");
    show(1, "C:\\");
    // Leave room for a path buffer but not for a list.
    std::vector<uint16_t> blockers;
    while (uint16_t block = dos::heap_alloc(windows::path_capacity)) blockers.push_back(block);
    // The loop ends when heap_alloc gives 0, so no further path buffer fits. Freeing one block
    // lets new_path get its buffer and then fail on the larger list.
    dos::heap_free(blockers.back());
    machine.add(support::check([&] {
        EXPECT_EQ(machine.text(24, 1, 44), "Out of memory.   Press any key to continue  ");
    }));
    machine.add(support::keys({"Enter"}));

    windows::new_path(windows::right_window);
    EXPECT_EQ(machine.front.keys_waited, 1);
    EXPECT_FALSE(windows::window(2).path);
    EXPECT_EQ(windows::current_window, 1);
    // What the refusal took is back: the path buffer fits again.
    uint16_t again = dos::heap_alloc(windows::path_capacity);
    // If new_path had kept its buffer after the failure, the one free block would be gone and this
    // would be 0.
    EXPECT_NE(again, 0);
}

}  // namespace
