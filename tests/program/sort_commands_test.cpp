// F7, F8, Shift-F7 and Shift-F8 on real files: the order shown, the pointer, the marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::entry_attribute;
using support::entry_name;
using support::keys;
using support::pointer_on;
using support::TempDir;
using support::TestMachine;

// Two directories and four files of known sizes and times (the disk has 4096-byte clusters).
void sort_fixture(TestMachine& m) {
    m.dir.make_dir("ZED", TempDir::local_time(2000, 6, 1, 12, 0));
    m.dir.make_dir("ABC", TempDir::local_time(1995, 6, 1, 12, 0));
    m.dir.write_file("B.TXT", "b", TempDir::local_time(1999, 12, 31, 17, 0));
    m.dir.write_file("A.TXT", std::string(4096, 'a'), TempDir::local_time(2001, 1, 1, 8, 0));
    m.dir.write_file("A.COM", std::string(5000, 'c'), TempDir::local_time(1999, 12, 31, 9, 0));
    m.dir.write_file("README", "", TempDir::local_time(1989, 5, 3, 14, 30));
}

std::vector<std::string> shown(const TestMachine& m, int count) {
    std::vector<std::string> names;
    for (int line = 0; line < count; ++line) names.push_back(entry_name(m, 1, line));
    return names;
}

using Names = std::vector<std::string>;

TEST(SortCommands, EachKeySortsTheWindowWithDirectoriesFirst) {
    struct Case {
        const char* key;
        Names order;
    };
    const Case cases[] = {
        {"F7",
         {"ABC         ", "ZED         ", "A        COM", "A        TXT", "B        TXT",
          "README      "}},
        {"F8",
         {"ABC         ", "ZED         ", "README      ", "A        COM", "A        TXT",
          "B        TXT"}},
        // A.TXT (4096 bytes) and B.TXT (1 byte) both show 4K, but the key of the larger is
        // larger; directories have equal keys and come in name order.
        {"S-F7",
         {"ABC         ", "ZED         ", "A        COM", "A        TXT", "B        TXT",
          "README      "}},
        // The newest first; 17:00 before 09:00 on the same day.
        {"S-F8",
         {"ZED         ", "ABC         ", "A        TXT", "B        TXT", "A        COM",
          "README      "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TestMachine m;
        sort_fixture(m);
        m.run({keys({"Down", "Down", c.key}), check([&] {
                   EXPECT_EQ(shown(m, 6), c.order);
                   EXPECT_TRUE(pointer_on(m, 1, 0));
                   EXPECT_FALSE(pointer_on(m, 1, 2));
                   EXPECT_TRUE(support::cursor_on(m, 1, 0));
               }),
               keys({"Q"})});
    }
}

TEST(SortCommands, SizeSortPutsTheFileWithMoreClusterSlackFirstThoughBothShowFourK) {
    TestMachine m;
    m.dir.write_file("ONE.TXT", "1");
    m.dir.write_file("FULL.TXT", std::string(4096, 'f'));
    m.run({keys({"S-F7"}), check([&] {
               EXPECT_EQ(m.text(2, 3, 22), "FULL     TXT     4K ");
               EXPECT_EQ(m.text(3, 3, 22), "ONE      TXT     4K ");
           }),
           keys({"F7"}), check([&] { EXPECT_EQ(entry_name(m, 1, 0), "FULL     TXT"); }),
           keys({"Q"})});
}

TEST(SortCommands, MarksStayWithTheirEntriesAndTheStatusLineKeepsThem) {
    TestMachine m;
    sort_fixture(m);
    // In name order A.TXT is the fourth entry; mark it, then sort by date.
    m.run({keys({"F7", "Down", "Down", "Down", "F9", "S-F8"}), check([&] {
               EXPECT_EQ(entry_name(m, 1, 2), "A        TXT");
               EXPECT_EQ(entry_attribute(m, 1, 2), 0x70);
               EXPECT_EQ(entry_attribute(m, 1, 3), 0x17);
               EXPECT_EQ(m.text(22, 1, 37), "dir. size:   16K        marked:    4K");
           }),
           keys({"Q"})});
}

}  // namespace
