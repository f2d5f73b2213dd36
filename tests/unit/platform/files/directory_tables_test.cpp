// The short-name table of a directory follows another program's changes: at the latest one clock
// tick after the change, also when the change shares the time stamp of the table's reading.
#include "platform/files/directory_tables.h"

#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "host_tree.h"

namespace files_test {
namespace {

void wait_for_next_tick() {
    timespec start{};
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &start);
    do {
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (now.tv_sec == start.tv_sec && now.tv_nsec == start.tv_nsec);
}

bool lists(files::DirectoryTables& tables, const std::string& directory, const char* short_name) {
    std::shared_ptr<const files::Names> names;
    EXPECT_EQ(files::directory_names(tables, directory, names), files::ok);
    return names && names->find_short(short_name) != nullptr;
}

TEST(DirectoryTables, AnotherProgramsNewFileIsSeenByTheNextTick) {
    HostTree tree;
    files::DirectoryTables tables;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string n = std::to_string(attempt);
        // A change, a reading and another change, often all in one tick: the second change
        // leaves the time stamp the reading saw.
        tree.file("first" + n, "x");
        EXPECT_TRUE(lists(tables, tree.path(), ("FIRST" + n).c_str()));
        tree.file("second" + n, "x");
        wait_for_next_tick();
        EXPECT_TRUE(lists(tables, tree.path(), ("SECOND" + n).c_str())) << attempt;
    }
}

}  // namespace
}  // namespace files_test
