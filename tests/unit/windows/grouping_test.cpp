/*
 * Checks that group_entries brings a volume label and then the directories to the front without
 * reordering a group, and that shift_entries moves a run of slots up. The lists are built by
 * make_list with entries from slot 1 on, and order_of reads them back as names until entry_at
 * gives null.
 */
#include "windows/grouping.h"

#include <gtest/gtest.h>

#include <vector>

#include "unit/windows/window_fixture.h"

namespace {

using windows::DirEntry;
using windows_test::directory_entry;
using windows_test::file_entry;
using windows_test::make_list;
using windows_test::WindowTest;

DirEntry label_entry(const std::string& name) {
    DirEntry entry = file_entry(name);
    entry.attrib = windows::attrib_volume_label;
    return entry;
}

std::vector<std::string> order_of(dos::Near<windows::EntryList> list) {
    std::vector<std::string> names;
    for (int i = 1; const DirEntry* entry = windows::entry_at(list, i); ++i) {
        names.push_back(entry->name);
    }
    return names;
}

TEST_F(WindowTest, GroupingPutsLabelThenDirectoriesFirstAndKeepsTheOrderInEachGroup) {
    struct Case {
        const char* what;
        std::vector<DirEntry> entries;
        std::vector<std::string> grouped;
    };
    const Case cases[] = {
        {"files and directories mixed",
         {file_entry("F1"), directory_entry("D1"), file_entry("F2"), directory_entry("D2"),
          file_entry("F3")},
         {"D1", "D2", "F1", "F2", "F3"}},
        {"a label after a directory",
         {file_entry("F1"), directory_entry("D1"), label_entry("L"), file_entry("F2")},
         {"L", "D1", "F1", "F2"}},
        {"a label already first",
         {label_entry("L"), file_entry("F1"), directory_entry("D1")},
         {"L", "D1", "F1"}},
        {"dot entries stay in front",
         {directory_entry("."), directory_entry(".."), file_entry("A")},
         {".", "..", "A"}},
        {"files only", {file_entry("B"), file_entry("A")}, {"B", "A"}},
        {"an empty list", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = make_list(c.entries);
        windows::group_entries(list);
        EXPECT_EQ(order_of(list), c.grouped);
        // The slot behind the last entry has to stay null, because a walk such as order_of stops
        // there. For the empty list this is slot 1.
        EXPECT_FALSE(list->slot[c.entries.size() + 1]);
        windows::free_entry_list(list);
    }
}

TEST_F(WindowTest, ShiftMovesSlotsUpAndLeavesTheFirstAsItWas) {
    auto list = make_list({file_entry("A"), file_entry("B"), file_entry("C"), file_entry("D")});
    // Slots 2 and 3 are copied to 3 and 4. Slot 2 keeps what it had, so B shows twice, and D,
    // which was in slot 4, is overwritten.
    windows::shift_entries(list, 2, 4);
    EXPECT_EQ(order_of(list), (std::vector<std::string>{"A", "B", "B", "C"}));
}

}  // namespace
