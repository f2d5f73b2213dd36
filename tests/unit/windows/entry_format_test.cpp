/*
 * Checks the text of a directory line and the size figures in it. format_entry builds a line of 35
 * characters in fixed columns, format_kbytes turns a byte count into a figure by way of whole
 * clusters, and format_figure takes a count that is already in K. A figure of more than five
 * digits moves to the next unit, from K to M, G and T. The small builders before the tests make
 * entries with chosen attributes and time stamps.
 */
#include "windows/entry_format.h"

#include <gtest/gtest.h>

#include "unit/windows/window_fixture.h"

namespace {

using windows::DirEntry;
using windows::DiskInfo;
using windows_test::file_entry;

// 64 bits wide, because the sizes built from it exceed 32 bits.
constexpr uint64_t gib = uint64_t{1} << 30;

uint16_t dos_date(int year, int month, int day) {
    // The year since 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 31 December
    // 1999 is 9728 + 384 + 31 = 10143.
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
uint16_t dos_time(int hour, int minute) {
    // The hour starts at bit 11 and the minute at bit 5, and the seconds stay zero: 9:05 is 18432
    // + 160 = 18592.
    return static_cast<uint16_t>((hour << 11) | (minute << 5));
}

// Works on its own copy and returns it, so calls can be nested inside the case table.
DirEntry with_attrib(DirEntry entry, uint8_t attrib) {
    entry.attrib = attrib;
    return entry;
}

DirEntry with_stamp(DirEntry entry, uint16_t date, uint16_t time) {
    entry.date = date;
    entry.time = time;
    return entry;
}

struct LineCase {
    const char* what;
    DirEntry entry;
    uint32_t cluster_bytes;
    const char* line;  // name 9, ext 4, size 7, date 6, blank, time 5, letters 3
};

// S, H and R each keep their own column, so read-only alone shows two blanks before the R.
// Attribute bit 0x20 has no letter: 0x26 shows only S and H. Hours below ten are padded with a
// blank, not a zero.
TEST(EntryLine, ShowsNameExtensionSizeDateTimeAndLetters) {
    // The lines are written column by column.
    // clang-format off
    const LineCase cases[] = {
        {"a name without extension", file_entry("README", "", 1), 4096,
         "README   " "    " "    4K " "050389" " " "14:30" "   "},
        {"a one-letter name and extension", file_entry("A", "B", 100000), 4096,
         "A        " "B   " "  100K " "050389" " " "14:30" "   "},
        {"an empty file", file_entry("EMPTY", "TXT", 0), 2048,
         "EMPTY    " "TXT " "    0K " "050389" " " "14:30" "   "},
        {"hidden and system", with_attrib(file_entry("IO", "SYS", 1), 0x26), 512,
         "IO       " "SYS " "    1K " "050389" " " "14:30" "SH "},
        {"read-only", with_attrib(file_entry("KEEP"), 0x21), 512,
         "KEEP     " "    " "    0K " "050389" " " "14:30" "  R"},
        {"all three letters", with_attrib(file_entry("ALL"), 0x07), 512,
         "ALL      " "    " "    0K " "050389" " " "14:30" "SHR"},
        {"the last minute of 1999",
         with_stamp(file_entry("OLD"), dos_date(1999, 12, 31), dos_time(23, 59)), 512,
         "OLD      " "    " "    0K " "123199" " " "23:59" "   "},
        {"the first day of 2000",
         with_stamp(file_entry("NEW"), dos_date(2000, 1, 1), dos_time(0, 0)), 512,
         "NEW      " "    " "    0K " "010100" " " " 0:00" "   "},
        {"an hour below ten", with_stamp(file_entry("EARLY"), dos_date(2024, 2, 9), dos_time(9, 5)),
         512, "EARLY    " "    " "    0K " "020924" " " " 9:05" "   "},
        {"a directory", windows_test::directory_entry("SUB"), 4096,
         "SUB      " "    " "<DIR>  " "050389" " " "14:30" "   "},
        {"a 5 GiB file", file_entry("DISK", "IMG", 5 * gib), 4096,
         "DISK     " "IMG " " 5120M " "050389" " " "14:30" "   "},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        DiskInfo disk{0, 0, c.cluster_bytes};
        std::string line = windows::format_entry(c.entry, disk);
        EXPECT_EQ(line.size(), 35u);
        EXPECT_EQ(line, c.line);
    }
}

// Sizes are counted in whole clusters: 8995 bytes on clusters of 3000 take 9000 bytes, which shows
// as 9K. Clusters below 1K need care. On 512 bytes a size of 513 must give 2K, although its two
// clusters make exactly 1K, while 1024 bytes give 1K. Plain rounding up of the cluster total would
// fail the 513 case.
TEST(EntryLine, SizeCountsWholeClustersAndSmallClustersAddAKForAPartK) {
    struct Case {
        uint32_t cluster_bytes;
        uint64_t size;
        const char* figure;
    };
    // clang-format off
    const Case cases[] = {
        {512, 0, "    0K"},    {512, 1, "    1K"},    {512, 100, "    1K"},
        {512, 513, "    2K"},  {512, 1024, "    1K"}, {512, 1025, "    2K"},
        {2048, 1, "    2K"},  {2048, 100, "    2K"}, {2048, 513, "    2K"},
        {2048, 1024, "    2K"}, {2048, 1025, "    2K"}, {2048, 2049, "    4K"},
        {4096, 1, "    4K"},  {4096, 100, "    4K"}, {4096, 513, "    4K"},
        {4096, 1024, "    4K"}, {4096, 1025, "    4K"}, {4096, 100000, "  100K"},
        {3000, 8995, "    9K"}, {3000, 1, "    3K"},  {1536, 1, "    2K"},
        {600, 2048, "    3K"},  {256, 100, "    1K"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes on clusters of " +
                     std::to_string(c.cluster_bytes));
        // The width 6 includes the unit letter here, whereas the 5 passed to format_figure counts
        // the digits alone.
        EXPECT_EQ(windows::format_kbytes(c.size, 6, DiskInfo{0, 0, c.cluster_bytes}), c.figure);
    }
}

TEST(EntryLine, LargeSizesChangeUnitAndKeepTheirColumns) {
    DiskInfo disk{0, 0, 4096};
    // 99996K is the largest five-digit figure that whole 4K clusters can give. 100000K has six
    // digits and becomes 97.66M, rounded up to 98M.
    EXPECT_EQ(windows::format_kbytes(99996 * uint64_t{1024}, 6, disk), "99996K");
    EXPECT_EQ(windows::format_kbytes(100000 * uint64_t{1024}, 6, disk), "   98M");
    EXPECT_EQ(windows::format_kbytes(5 * gib, 6, disk), " 5120M");
    EXPECT_EQ(windows::format_kbytes(200 * gib, 6, disk), "  200G");
    EXPECT_EQ(windows::format_kbytes(3 * (gib << 10), 6, disk), " 3072G");
    EXPECT_EQ(windows::format_kbytes(200 * (gib << 10), 6, disk), "  200T");
    // One byte more takes another cluster, and the rounding up must carry from there to the T
    // figure.
    EXPECT_EQ(windows::format_kbytes(200 * (gib << 10) + 1, 6, disk), "  201T");
}

TEST(Figure, SizesRoundUpAndFreeSpaceRoundsDown) {
    EXPECT_EQ(windows::format_figure(0, 5), "    0K");
    EXPECT_EQ(windows::format_figure(99999, 5), "99999K");
    EXPECT_EQ(windows::format_figure(100000, 5), "   98M");
    // The third argument rounds down, so free space is not overstated: 97.66M shows as 97M.
    EXPECT_EQ(windows::format_figure(100000, 5, true), "   97M");
    EXPECT_EQ(windows::format_figure(uint64_t{5} << 30, 5), " 5120G");
    // One K short of 5120G must already drop to 5119G, so the remainder may not be lost on the way
    // through M.
    EXPECT_EQ(windows::format_figure((uint64_t{5} << 30) - 1, 5, true), " 5119G");
}

}  // namespace
