// The short-name table of a directory follows another program's changes: at the next listing
// where the kernel watches the directory, else at the latest one clock tick after the change,
// also when the change shares the time stamp of the table's reading. This process's own changes
// do not read the directory again.
#include "platform/files/tables/directory_tables.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <fstream>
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

// The short name a table gives a host name, empty when it has none.
std::string short_of(files::DirectoryTables& tables, const std::string& directory,
                     const std::string& host) {
    std::shared_ptr<const files::Names> names;
    EXPECT_EQ(files::directory_names(tables, directory, names), files::ok);
    std::optional<files::ShortName> entry = names ? names->find_host(host) : std::nullopt;
    return entry ? std::string(entry->short_name) : std::string();
}

// A change, a reading and another change, often all in one tick: the second change leaves the
// time stamp the reading saw.
void sees_another_programs_new_file_by_the_next_tick(files::DirectoryTables& tables) {
    HostTree tree;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string n = std::to_string(attempt);
        tree.file("first" + n, "x");
        EXPECT_TRUE(lists(tables, tree.path(), ("FIRST" + n).c_str()));
        tree.file("second" + n, "x");
        wait_for_next_tick();
        EXPECT_TRUE(lists(tables, tree.path(), ("SECOND" + n).c_str())) << attempt;
    }
}

TEST(DirectoryTables, AnotherProgramsNewFileIsSeenByTheNextTick) {
    files::DirectoryTables tables;
    sees_another_programs_new_file_by_the_next_tick(tables);
}

TEST(DirectoryTables, WithoutWatchesAnotherProgramsNewFileIsSeenByTheNextTick) {
    files::DirectoryTables tables;
    tables.watches.unavailable = true;
    sees_another_programs_new_file_by_the_next_tick(tables);
    EXPECT_TRUE(tables.watched.empty());
}

// Lists a directory once; skips the test when the kernel gives no watch over it.
#define LIST_WATCHED(tables, tree)                                                             \
    do {                                                                                       \
        std::shared_ptr<const files::Names> listed;                                            \
        ASSERT_EQ(files::directory_names(tables, (tree).path(), listed), files::ok);           \
        if ((tables).watched.empty()) GTEST_SKIP() << "no watch over the test directory here"; \
    } while (false)

// Another program's change that leaves the directory's modification time as it was, as a
// change within the clock tick of the last one does.
template <typename Change>
void within_the_same_time_stamp(const std::string& directory, Change change) {
    struct stat before {};
    ASSERT_EQ(stat(directory.c_str(), &before), 0);
    change();
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, directory.c_str(), times, 0), 0);
}

TEST(DirectoryTables, AnotherProgramsChangeRightAfterAListingIsSeenAtTheNextListing) {
    HostTree tree;
    files::DirectoryTables tables;
    LIST_WATCHED(tables, tree);
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string n = std::to_string(attempt);
        tree.file("first" + n, "x");
        EXPECT_TRUE(lists(tables, tree.path(), ("FIRST" + n).c_str())) << attempt;
        within_the_same_time_stamp(tree.path(), [&] { tree.file("second" + n, "x"); });
        EXPECT_TRUE(lists(tables, tree.path(), ("SECOND" + n).c_str())) << attempt;
        within_the_same_time_stamp(tree.path(), [&] { std::remove(tree.at("first" + n).c_str()); });
        EXPECT_FALSE(lists(tables, tree.path(), ("FIRST" + n).c_str())) << attempt;
    }
}

// This process creates a file as the platform does: on the host, then noted in the table.
void create_own(files::DirectoryTables& tables, const HostTree& tree, const std::string& name) {
    std::ofstream(tree.at(name)) << "x";
    files::note_entry_added(tables, tree.path(), name);
}

TEST(DirectoryTables, OwnChangesToAWatchedDirectoryDoNotReadItAgain) {
    HostTree tree;
    tree.file("Long name A.txt");
    files::DirectoryTables tables;
    LIST_WATCHED(tables, tree);
    uint64_t readings = tables.readings;
    for (int i = 0; i < 50; ++i) {
        std::string name = "own" + std::to_string(i);
        create_own(tables, tree, name);
        EXPECT_TRUE(lists(tables, tree.path(), ("OWN" + std::to_string(i)).c_str())) << i;
    }
    ASSERT_EQ(std::remove(tree.at("own7").c_str()), 0);
    files::note_entry_removed(tables, tree.path(), "own7");
    ASSERT_EQ(std::rename(tree.at("own8").c_str(), tree.at("Long name B.txt").c_str()), 0);
    files::note_entry_removed(tables, tree.path(), "own8");
    files::note_entry_added(tables, tree.path(), "Long name B.txt");
    EXPECT_FALSE(lists(tables, tree.path(), "OWN7"));
    EXPECT_FALSE(lists(tables, tree.path(), "OWN8"));
    EXPECT_EQ(short_of(tables, tree.path(), "Long name B.txt"), "LONGNA~2.TXT");
    EXPECT_EQ(tables.readings, readings);

    // Another program's file among this process's own is seen, by reading the directory again.
    create_own(tables, tree, "own50");
    tree.file("theirs");
    create_own(tables, tree, "own51");
    EXPECT_TRUE(lists(tables, tree.path(), "THEIRS"));
    EXPECT_TRUE(lists(tables, tree.path(), "OWN51"));
    EXPECT_EQ(tables.readings, readings + 1);
}

TEST(DirectoryTables, AnotherProgramsChangeToAFileThisProcessCreatedIsSeen) {
    HostTree tree;
    files::DirectoryTables tables;
    LIST_WATCHED(tables, tree);
    create_own(tables, tree, "mine");
    within_the_same_time_stamp(tree.path(), [&] { std::remove(tree.at("mine").c_str()); });
    EXPECT_FALSE(lists(tables, tree.path(), "MINE"));
    create_own(tables, tree, "mine");
    within_the_same_time_stamp(tree.path(), [&] {
        std::remove(tree.at("mine").c_str());
        tree.file("mine", "again");
        std::remove(tree.at("mine").c_str());
    });
    EXPECT_FALSE(lists(tables, tree.path(), "MINE"));
}

TEST(DirectoryTables, AChangeWhoseReportTheKernelHadNoRoomForIsSeen) {
    HostTree tree;
    tree.dir("quiet");
    tree.dir("busy");
    files::DirectoryTables tables;
    EXPECT_FALSE(lists(tables, tree.at("busy"), "LATE"));
    EXPECT_FALSE(lists(tables, tree.at("quiet"), "LATE"));
    if (tables.watched.size() != 2) GTEST_SKIP() << "no watch over the test directory here";
    // More changes than the kernel queues reports of (16,384 by default), then one more.
    for (int i = 0; i < 17000; ++i) std::ofstream(tree.at("busy/f" + std::to_string(i)));
    within_the_same_time_stamp(tree.at("quiet"), [&] { std::ofstream(tree.at("quiet/late")); });
    EXPECT_TRUE(lists(tables, tree.at("quiet"), "LATE"));
    EXPECT_TRUE(lists(tables, tree.at("busy"), "F16999"));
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

    visit_others(tree, tables, 8);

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

// What a listing does: it reads a directory in place of the one shown as replaced.
void list_in_place_of(files::DirectoryTables& tables, const std::string& directory,
                      const std::string& replaced) {
    files::start_listing(tables, replaced);
    std::shared_ptr<const files::Names> names;
    EXPECT_EQ(files::directory_names(tables, directory, names), files::ok);
    files::start_listing(tables, "");
    files::note_listed(tables, directory, replaced);
}

bool holds_table(const files::DirectoryTables& tables, const std::string& directory) {
    struct stat status {};
    EXPECT_EQ(stat(directory.c_str(), &status), 0);
    auto it = tables.by_directory.find({status.st_dev, status.st_ino});
    return it != tables.by_directory.end() && it->second.names;
}

TEST(DirectoryTables, TheDirectoriesOnScreenAreKeptBeyondTheBudgetAndOthersAreNot) {
    HostTree tree;
    for (const char* name : {"left", "right", "next", "other"}) {
        tree.dir(name);
        tree.file(std::string(name) + "/A long name.txt");
    }
    files::DirectoryTables tables;
    tables.budget_bytes = 0;
    list_in_place_of(tables, tree.at("left"), "");
    list_in_place_of(tables, tree.at("right"), tree.at("left") + "-elsewhere");
    EXPECT_EQ(short_of(tables, tree.at("other"), "A long name.txt"), "ALONGN~1.TXT");
    visit_others(tree, tables, 8);
    EXPECT_TRUE(holds_table(tables, tree.at("left")));
    EXPECT_TRUE(holds_table(tables, tree.at("right")));
    EXPECT_FALSE(holds_table(tables, tree.at("other")));

    // A listing in place of the right window's directory lets its table go; the left stays.
    uint64_t readings = tables.readings;
    list_in_place_of(tables, tree.at("next"), tree.at("right"));
    EXPECT_EQ(tables.readings, readings + 1);
    EXPECT_TRUE(holds_table(tables, tree.at("left")));
    EXPECT_FALSE(holds_table(tables, tree.at("right")));
    EXPECT_TRUE(holds_table(tables, tree.at("next")));
    EXPECT_EQ(short_of(tables, tree.at("left"), "A long name.txt"), "ALONGN~1.TXT");
    EXPECT_EQ(tables.readings, readings + 1);
}

}  // namespace
}  // namespace files_test
