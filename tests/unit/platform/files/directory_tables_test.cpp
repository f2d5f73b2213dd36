// The short-name table of a directory follows another program's changes: at the latest one clock
// tick after the change, also when the change shares the time stamp of the table's reading.
#include "platform/files/directory_tables.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdio>
#include <optional>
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
    return names && names->find_short(short_name).has_value();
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

// The short name a table gives a host name, empty when it has none.
std::string short_of(files::DirectoryTables& tables, const std::string& directory,
                     const std::string& host) {
    std::shared_ptr<const files::Names> names;
    EXPECT_EQ(files::directory_names(tables, directory, names), files::ok);
    std::optional<files::ShortName> entry = names ? names->find_host(host) : std::nullopt;
    return entry ? std::string(entry->short_name) : std::string();
}

// Reads more directories than the tables may keep, each of one aliased name.
void visit_others(HostTree& tree, files::DirectoryTables& tables, int count) {
    for (int i = 0; i < count; ++i) {
        std::string other = "other" + std::to_string(i);
        tree.dir(other);
        tree.file(other + "/Another long name.txt");
        EXPECT_EQ(short_of(tables, tree.at(other), "Another long name.txt"), "ANOTHE~1.TXT");
    }
}

// A deletion in the tick of the table's reading updates the table; one in a later tick leaves it
// to be read again. Either way the table is kept beyond the budget.
void keeps_aliases_beyond_the_budget(bool deleted_in_a_later_tick) {
    HostTree tree;
    tree.dir("read");
    tree.dir("changed");
    for (const char* name : {"Long name A.txt", "Long name B.txt", "Long name C.txt"}) {
        tree.file(std::string("read/") + name);
        tree.file(std::string("changed/") + name);
    }
    files::DirectoryTables tables;
    tables.budget_bytes = 0;
    EXPECT_EQ(short_of(tables, tree.at("read"), "Long name C.txt"), "LONGNA~3.TXT");
    EXPECT_EQ(short_of(tables, tree.at("changed"), "Long name C.txt"), "LONGNA~3.TXT");
    // This process deletes B: C keeps ~3, which a new reading would not give it.
    if (deleted_in_a_later_tick) wait_for_next_tick();
    ASSERT_EQ(std::remove(tree.at("changed/Long name B.txt").c_str()), 0);
    files::note_entry_removed(tables, tree.at("changed"), "Long name B.txt");

    visit_others(tree, tables, 2 * files::DirectoryTables::always_kept);

    EXPECT_EQ(short_of(tables, tree.at("read"), "Long name C.txt"), "LONGNA~3.TXT");
    EXPECT_EQ(short_of(tables, tree.at("changed"), "Long name C.txt"), "LONGNA~3.TXT");
    EXPECT_EQ(short_of(tables, tree.at("changed"), "Long name B.txt"), "");
}

TEST(DirectoryTables, BeyondTheBudgetADirectoryKeepsItsAliases) {
    keeps_aliases_beyond_the_budget(false);
}

TEST(DirectoryTables, BeyondTheBudgetADirectoryChangedInALaterTickKeepsItsAliases) {
    keeps_aliases_beyond_the_budget(true);
}

}  // namespace
}  // namespace files_test
