/*
 * Checks that read_directory turns a directory on the test machine's disk into a sorted list of
 * heap entries, and what it does when the list or the heap is full. Slots count from 1 and an
 * empty slot ends the list. Prompts are tested by queueing steps on the machine before the call: a
 * check looks at the message line, then a key answers it. keys_waited counts the prompts, so zero
 * proves that none appeared.
 */
#include "windows/directory_reading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "dos/heap.h"
#include "dos/services.h"
#include "support/screen_reading.h"
#include "unit/windows/window_fixture.h"
#include "windows/entry_format.h"

namespace {

using support::message_line;
using support::waiting;
using windows::EntryList;
using windows_test::WindowTest;

// Four digits with leading zeros make name order the same as number order, which the tests of the
// first and last name rely on.
std::string file_name(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.TXT", i);
    return name;
}

std::vector<std::string> names_of(dos::Near<EntryList> list) {
    std::vector<std::string> names;
    // The walk starts at entry 1 and ends at the first null entry.
    for (int i = 1; const windows::DirEntry* entry = windows::entry_at(list, i); ++i) {
        std::string name = entry->name;
        // The dot is added only with an extension, so a directory comes out as SUB.
        if (entry->ext[0] != 0) name += std::string(".") + entry->ext;
        names.push_back(name);
    }
    return names;
}

TEST_F(WindowTest, SubDirectoryShowsDotEntriesThenItsFilesInNameOrder) {
    machine.dir.make_dir("SUB");
    machine.dir.write_file("SUB/README", "x");
    machine.dir.write_file("SUB/A.B", std::string(100000, 'b'));
    machine.dir.write_file("SUB/LONGNAME.TXT", "");
    machine.dir.write_file("SUB/KEEP.DOC", "");
    // Taking away the write permission is what makes the entry show the letter R below. It follows
    // the write, which needs that permission.
    std::filesystem::permissions(machine.dir.at("SUB/KEEP.DOC"),
                                 std::filesystem::perms::owner_read);

    auto list = dos::heap_new<EntryList>();
    windows::read_directory("C:\\SUB\\", list);
    ASSERT_EQ(windows::count_entries(list), 6);
    // Six entries fill slots 1 to 6, so the next one must be empty to end the list.
    EXPECT_FALSE(list->slot[7]);

    windows::DiskInfo disk{0, 0, 4096};
    auto line = [&](int i) { return windows::format_entry(*list->slot[i], disk); };
    // The lines are written column by column.
    // clang-format off
    EXPECT_EQ(line(1).substr(0, 20), ".        " "    " "<DIR>  ");
    EXPECT_EQ(line(2).substr(0, 20), "..       " "    " "<DIR>  ");
    // 100000 bytes take 25 clusters of 4096, which is 102400 bytes or exactly 100K.
    EXPECT_EQ(line(3), "A        " "B   " "  100K " "050389" " " "14:30" "   ");
    EXPECT_EQ(line(4), "KEEP     " "DOC " "    0K " "050389" " " "14:30" "  R");
    EXPECT_EQ(line(5), "LONGNAME " "TXT " "    0K " "050389" " " "14:30" "   ");
    EXPECT_EQ(line(6), "README   " "    " "    4K " "050389" " " "14:30" "   ");
    // clang-format on
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(list->slot[i]->color, windows::color_plain);
}

TEST_F(WindowTest, RootDirectoryHasNoDotEntries) {
    machine.dir.make_dir("SUB");
    machine.dir.write_file("FILE.TXT", "");
    auto list = dos::heap_new<EntryList>();
    windows::read_directory("C:\\", list);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"FILE.TXT", "SUB"}));
}

TEST_F(WindowTest, MissingDirectoryLeavesAnEmptyListWithoutAMessage) {
    auto list = dos::heap_new<EntryList>();
    windows::read_directory("C:\\GONE\\", list);
    EXPECT_FALSE(list->slot[1]);
    EXPECT_EQ(machine.front.keys_waited, 0);
}

TEST_F(WindowTest, ExactlyEightHundredEntriesAreReadWithoutAMessage) {
    for (int i = 1; i <= 800; ++i) machine.dir.write_file(file_name(i), "");
    auto list = dos::heap_new<EntryList>();
    windows::read_directory("C:\\", list);
    EXPECT_EQ(windows::count_entries(list), 800);
    // A full list still needs its empty end slot, so slot 801 must exist beyond the 800 entries.
    EXPECT_FALSE(list->slot[801]);
    EXPECT_EQ(machine.front.keys_waited, 0);
}

TEST_F(WindowTest, MoreThanEightHundredEntriesShowTwoMessagesAndKeepTheFirst800) {
    // One file over the limit is enough to bring up both messages.
    for (int i = 1; i <= 801; ++i) machine.dir.write_file(file_name(i), "");
    machine.add(support::check([&] {
        EXPECT_EQ(message_line(machine), waiting("Over 800 entries in this Directory. "));
    }));
    machine.add(support::keys({"Enter"}));
    machine.add(support::check(
        [&] { EXPECT_EQ(message_line(machine), waiting("Remaining entries not read. ")); }));
    machine.add(support::keys({"Esc"}));

    auto list = dos::heap_new<EntryList>();
    windows::read_directory("C:\\", list);
    EXPECT_EQ(machine.front.keys_waited, 2);
    std::vector<std::string> names = names_of(list);
    // Stops here on a wrong count, since front and back need a list that is not empty.
    ASSERT_EQ(names.size(), 800u);
    EXPECT_EQ(names.front(), "F0001.TXT");
    EXPECT_EQ(names.back(), "F0800.TXT");
    EXPECT_FALSE(list->slot[801]);
}

TEST_F(WindowTest, FullHeapStopsReadingAndKeepsWhatWasRead) {
    for (int i = 1; i <= 5; ++i) machine.dir.write_file(file_name(i), "");
    // The list itself must be allocated before the heap is filled, or there would be no room for
    // it.
    auto list = dos::heap_new<EntryList>();
    // Fill the heap with entry-sized blocks, then give back room for three entries.
    std::vector<dos::Near<windows::DirEntry>> blockers;
    // The loop ends when the heap can no longer supply a block and returns null.
    while (dos::Near<windows::DirEntry> block = dos::heap_new<windows::DirEntry>()) {
        blockers.push_back(block);
    }
    // The loop below takes three blocks off the vector, which must not run empty.
    ASSERT_GE(blockers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        dos::heap_delete(blockers.back());
        blockers.pop_back();
    }
    machine.add(support::check([&] {
        EXPECT_EQ(message_line(machine), waiting("Out of memory, remaining entries not read. "));
    }));
    machine.add(support::keys({"Enter"}));

    windows::read_directory("C:\\", list);
    // A full heap brings one prompt, unlike the two of the entry limit.
    EXPECT_EQ(machine.front.keys_waited, 1);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"F0001.TXT", "F0002.TXT", "F0003.TXT"}));
}

TEST_F(WindowTest, CurrentDirectoryComesInWindowPathForm) {
    machine.dir.make_dir("SUB/INNER");
    std::string path;
    ASSERT_TRUE(windows::get_current_dir(path));
    EXPECT_EQ(path, "C:\\");
    ASSERT_TRUE(dos::dos_change_directory("C:\\SUB\\INNER"));
    // The path still holds the root from the first call, so the result shows that it is replaced,
    // not extended. The drive letter may be lower case, and the path ends in a backslash.
    ASSERT_TRUE(windows::get_current_dir(path, 'c'));
    EXPECT_EQ(path, "C:\\SUB\\INNER\\");
    EXPECT_FALSE(windows::get_current_dir(path, 'Q'));
}

}  // namespace
