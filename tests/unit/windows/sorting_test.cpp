/*
 * Checks the order that sort_entries gives a list under the name, extension, size and date
 * comparisons. Most tests go through sorted, which builds a list, sorts it, groups it and returns
 * the names, so directories lead in the expected results whatever the key. The mark test calls
 * sort_entries alone to look at the entries themselves.
 */
#include "windows/sorting.h"

#include <gtest/gtest.h>

#include <vector>

#include "unit/windows/window_fixture.h"
#include "windows/grouping.h"

namespace {

using windows::DirEntry;
using windows_test::directory_entry;
using windows_test::file_entry;
using windows_test::make_list;
using windows_test::WindowTest;

DirEntry dated(const std::string& name, int year, int month, int day, int hour, int minute) {
    DirEntry entry = file_entry(name);
    // This is the packed DOS date: years since 1980 from bit 9, the month from bit 5, the day
    // below. 31 December 1999 gives 19 * 512 + 12 * 32 + 31 = 10143, so a later day is a larger
    // number.
    entry.date = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    // Hours start at bit 11 and minutes at bit 5; the seconds stay 0. 17:00 gives 34816 and 9:00
    // gives 18432.
    entry.time = static_cast<uint16_t>((hour << 11) | (minute << 5));
    return entry;
}

// Names as a window lists them: NAME.EXT, or NAME alone without an extension.
std::vector<std::string> listed(dos::Near<windows::EntryList> list) {
    std::vector<std::string> names;
    for (int i = 1; const DirEntry* entry = windows::entry_at(list, i); ++i) {
        std::string name = entry->name;
        if (entry->ext[0] != '\0') name += std::string(".") + entry->ext;
        names.push_back(name);
    }
    return names;
}

// Sorts as the sort commands do: the key's order, then directories to the front.
std::vector<std::string> sorted(const std::vector<DirEntry>& entries,
                                windows::CompareEntries compare, uint32_t cluster_bytes = 4096) {
    auto list = make_list(entries);
    // Sorting has to come first: grouping keeps the order inside each group, so the key's order
    // survives it, while a sort afterwards would mix directories and files again.
    windows::sort_entries(list, compare, cluster_bytes);
    windows::group_entries(list);
    EXPECT_FALSE(list->slot[entries.size() + 1]) << "the slot after the last entry stays null";
    std::vector<std::string> names = listed(list);
    windows::free_entry_list(list);
    return names;
}

using Names = std::vector<std::string>;

TEST_F(WindowTest, SortByNamePutsDirectoriesFirstThenNameThenExtension) {
    EXPECT_EQ(sorted({file_entry("B", "TXT"), file_entry("A", "TXT"), directory_entry("ZED"),
                      file_entry("A", "COM"), directory_entry("..")},
                     windows::compare_name),
              (Names{"..", "ZED", "A.COM", "A.TXT", "B.TXT"}));
}

TEST_F(WindowTest, SortByExtensionPutsNoExtensionFirstThenNames) {
    EXPECT_EQ(sorted({file_entry("A", "TXT"), file_entry("B", "COM"), file_entry("README"),
                      directory_entry("SUB"), file_entry("A", "COM")},
                     windows::compare_ext),
              (Names{"SUB", "README", "A.COM", "B.COM", "A.TXT"}));
}

TEST_F(WindowTest, SortBySizeUsesTheKeyOfClusterSlackAndThenTheName) {
    // With 2048-byte clusters a 1-byte file has key 2 and a 2048-byte file key 3, though both
    // show 2K; files of equal key come in name order whatever their extensions.
    EXPECT_EQ(sorted({file_entry("ONE", "TXT", 1), file_entry("FULL", "TXT", 2048),
                      file_entry("B", "AAA", 1500), file_entry("A", "ZZZ", 1100),
                      directory_entry("DIR"), file_entry("EMPTY", "", 0)},
                     windows::compare_size, 2048),
              (Names{"DIR", "A.ZZZ", "B.AAA", "FULL.TXT", "ONE.TXT", "EMPTY"}));
}

TEST_F(WindowTest, SortBySizeKeepsFilesOverFourGigabytesInOrder) {
    const uint64_t gib = uint64_t{1} << 30;
    // Sizes cut to 32 bits would turn 5 GiB into 1 GiB and 4 GiB into 0, which would put FOUR
    // behind SMALL.
    EXPECT_EQ(sorted({file_entry("SMALL", "", 100), file_entry("FIVE", "", 5 * gib),
                      file_entry("SIXTY4M", "", 64 << 20), file_entry("FOUR", "", 4 * gib)},
                     windows::compare_size),
              (Names{"FIVE", "FOUR", "SIXTY4M", "SMALL"}));
}

TEST_F(WindowTest, SortByDatePutsTheNewestDayAndTheLaterTimeFirst) {
    // SUB carries the fixed 1989 date of file_entry, so it is grouping and not its date that puts
    // it in front.
    EXPECT_EQ(sorted({dated("MORNING", 1999, 12, 31, 9, 0), dated("OLD", 1989, 5, 3, 23, 59),
                      dated("EVENING", 1999, 12, 31, 17, 0), dated("NEW", 2024, 1, 1, 0, 0),
                      directory_entry("SUB")},
                     windows::compare_date),
              (Names{"SUB", "NEW", "EVENING", "MORNING", "OLD"}));
}

TEST_F(WindowTest, SortLeavesEqualEntriesInTheOrderTheHeapLeavesThem) {
    // Three files of one date and time in the order A, B, C come out B, C, A.
    EXPECT_EQ(sorted({dated("A", 2000, 1, 1, 12, 0), dated("B", 2000, 1, 1, 12, 0),
                      dated("C", 2000, 1, 1, 12, 0)},
                     windows::compare_date),
              (Names{"B", "C", "A"}));
}

TEST_F(WindowTest, SortOfLongListsComesOutInOrder) {
    // Many entries in a scrambled order exercise every sift-down path of the heap.
    for (int n : {0, 1, 2, 3, 800}) {
        SCOPED_TRACE(n);
        std::vector<DirEntry> entries;
        Names expected;
        // Starting at 1000 keeps the numbers at four digits, so the order as text is also the
        // order as numbers.
        for (int i = 0; i < n; ++i) expected.push_back("F" + std::to_string(1000 + i));
        for (int i = 0; i < n; ++i) {
            // 337 is prime and divides none of the lengths used, so the products modulo n give
            // each number below n once. With n = 800, i = 3 gives 1011 % 800 = 211, which is
            // F1211. For n = 0 the loop does not run, so there is no division by zero.
            entries.push_back(file_entry("F" + std::to_string(1000 + (i * 337) % n)));
        }
        EXPECT_EQ(sorted(entries, windows::compare_name), expected);
    }
}

TEST_F(WindowTest, SortKeepsMarks) {
    DirEntry marked = file_entry("B");
    marked.color = windows::color_marked;
    auto list = make_list({marked, file_entry("A"), file_entry("C")});
    windows::sort_entries(list, windows::compare_name, 4096);
    EXPECT_EQ(windows::entry_at(list, 1)->color, windows::color_plain);
    // B was marked in slot 1 and is now in slot 2: the mark moves with its entry and does not stay
    // with the slot.
    EXPECT_EQ(windows::entry_at(list, 2)->color, windows::color_marked);
    EXPECT_EQ(listed(list), (Names{"A", "B", "C"}));
}

}  // namespace
