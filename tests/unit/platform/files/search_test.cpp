// Find first and find next: attribute-mask rules, DOS wildcard matching, "." and ".." first in
// a sub-directory, short-name order, the find buffer layout, and very large directories.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host_tree.h"

namespace files_test {
namespace {

using Names = std::vector<std::string>;

// The constructor lays out one host directory with an entry for each attribute kind the tests ask
// about. A test may add its own host files before its first disk() call, which is what starts the
// machine over the tree.
class Searches : public ::testing::Test {
  protected:
    Searches() {
        tree.dir("dir/sub");
        tree.file("dir/normal.txt");
        tree.file("dir/locked.txt");
        // Read-only is expressed by the host mode, with no write permission, while hidden and
        // system are stored as attributes beside the file.
        chmod(tree.at("dir/locked.txt").c_str(), 0444);
        tree.file("dir/hidden.txt");
        // The text is a DOS attribute byte in hex: 0x02 hidden, 0x04 system, 0x20 archive. So 0x22
        // is hidden and archive, 0x24 is system and archive, and 0x26 is all three.
        tree.store_attributes("dir/hidden.txt", "0x22");
        tree.file("dir/system.sys");
        tree.store_attributes("dir/system.sys", "0x24");
        tree.file("dir/both.sys");
        tree.store_attributes("dir/both.sys", "0x26");
        // Nothing is stored for this one: the leading dot alone must make it hidden, which is why
        // it shows up under mask 0x02 as DOTFIL~1.
        tree.file("dir/.dotfile");
    }
    HostTree tree;
    // Declared after tree, so it is destroyed before the tree it was built from.
    std::unique_ptr<Disk> machine;
    // Builds the machine on the first call and returns the same one afterwards, so searches and
    // changes in a test share one state.
    files::Files& disk() {
        if (!machine) machine = std::make_unique<Disk>(tree, "", "", "HOME");
        return machine->disk;
    }
};

// An entry is found when the mask covers its hidden, system and directory bits. Read-only and
// archive never keep an entry out, so LOCKED.TXT appears under mask 0x00, and adding 0x01 changes
// nothing.
TEST_F(Searches, MaskDecidesWhichEntriesAreFound) {
    struct MaskCase {
        uint16_t mask;
        Names names;
    };
    // both.sys needs 0x02 and 0x04 together: it is absent from the rows for either bit alone and
    // appears at 0x06. The dot entries count as directories and come with 0x10.
    const MaskCase cases[] = {
        {0x00, {"LOCKED.TXT", "NORMAL.TXT"}},
        {0x01, {"LOCKED.TXT", "NORMAL.TXT"}},
        {0x02, {"DOTFIL~1", "HIDDEN.TXT", "LOCKED.TXT", "NORMAL.TXT"}},
        {0x04, {"LOCKED.TXT", "NORMAL.TXT", "SYSTEM.SYS"}},
        {0x06, {"BOTH.SYS", "DOTFIL~1", "HIDDEN.TXT", "LOCKED.TXT", "NORMAL.TXT", "SYSTEM.SYS"}},
        {0x10, {".", "..", "LOCKED.TXT", "NORMAL.TXT", "SUB"}},
        {0x16,
         {".", "..", "BOTH.SYS", "DOTFIL~1", "HIDDEN.TXT", "LOCKED.TXT", "NORMAL.TXT", "SUB",
          "SYSTEM.SYS"}},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(listed_names(disk(), "C:\\DIR\\*.*", c.mask), c.names) << "mask " << c.mask;
    }
}

TEST_F(Searches, RootHasNoDotEntriesAndTheLabelComesOnlyWithMask08) {
    EXPECT_EQ(listed_names(disk(), "C:\\*.*", 0x16), (Names{"DIR"}));
    // Mask 0x08 by itself returns the label and no files or directories, while the 0x16 search
    // above must leave the label out.
    std::vector<Listed> label = list(disk(), "C:\\*.*", 0x08);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].name, "HOME");
    EXPECT_EQ(label[0].attributes, files::volume_label);
    std::string text;
    EXPECT_TRUE(disk().volume_label(0, text));
    EXPECT_EQ(text, "HOME");
    EXPECT_FALSE(disk().volume_label(5, text));
}

// The expected rows follow from comparing an eight-character name and a three-character extension
// padded with blanks. A question mark also matches a blank, so A?.TXT finds A.TXT. A star fills
// the rest of its field and what follows it there is ignored, so A*B.TXT finds the same files as
// A*.TXT.
TEST_F(Searches, WildcardsMatchAsDosMatchesThem) {
    for (const char* name : {"a", "a.txt", "ab.txt", "abc.txt", "b.txt", "a.tx", "ab.tyt"}) {
        tree.file(std::string("dir/sub/") + name);
    }
    // A directory among the files shows that the pattern applies to directories too: SUB is listed
    // for a lone star, which asks for a blank extension, but not for A*.TXT.
    tree.dir("dir/sub/sub");
    struct WildcardCase {
        const char* pattern;
        Names names;
    };
    const WildcardCase cases[] = {
        {"*.*", {".", "..", "A", "A.TX", "A.TXT", "AB.TXT", "AB.TYT", "ABC.TXT", "B.TXT", "SUB"}},
        {"????????.???",
         {".", "..", "A", "A.TX", "A.TXT", "AB.TXT", "AB.TYT", "ABC.TXT", "B.TXT", "SUB"}},
        {"*", {".", "..", "A", "SUB"}},
        {"A*.TXT", {"A.TXT", "AB.TXT", "ABC.TXT"}},
        {"A*B.TXT", {"A.TXT", "AB.TXT", "ABC.TXT"}},
        {"?.TXT", {"A.TXT", "B.TXT"}},
        {"A?.TXT", {"A.TXT", "AB.TXT"}},
        {"*.T?T", {"A.TXT", "AB.TXT", "AB.TYT", "ABC.TXT", "B.TXT"}},
        {"*.TX?", {"A.TX", "A.TXT", "AB.TXT", "ABC.TXT", "B.TXT"}},
        {"ab.txt", {"AB.TXT"}},
        {"ABCDEFGHIJ.TXT", {}},
        {"NONE.*", {}},
    };
    for (const WildcardCase& c : cases) {
        EXPECT_EQ(listed_names(disk(), std::string("C:\\DIR\\SUB\\") + c.pattern, 0x10), c.names)
            << c.pattern;
    }
}

TEST_F(Searches, FindBufferHoldsTheEntryAtItsOffsets) {
    // 70000 is 0x11170, so the size takes three different bytes, 0x70, 0x11 and 0x01, and a wrong
    // byte order or a 16-bit size would be noticed.
    tree.file("dir/sub/data.bin", std::string(70000, 'd'));
    uint8_t buffer[files::find_buffer_size];
    // The filler is not zero, so the zero bytes expected below must have been written by
    // find_first and cannot be leftovers.
    std::fill(std::begin(buffer), std::end(buffer), 0xEE);
    ASSERT_EQ(disk().find_first("C:\\DIR\\SUB\\DATA.BIN", 0, buffer), files::ok);
    EXPECT_EQ(buffer[files::find_attrib], files::archive);
    // Words in the buffer are stored low byte first and read byte by byte, so the test does not
    // depend on alignment.
    uint16_t date =
        static_cast<uint16_t>(buffer[files::find_date] | buffer[files::find_date + 1] << 8);
    uint16_t time =
        static_cast<uint16_t>(buffer[files::find_time] | buffer[files::find_time + 1] << 8);
    // A DOS date holds the year since 1980 from bit 9, the month from bit 5 and the day below:
    // 4608 + 160 + 3 = 4771. The time holds the hour from bit 11, the minute from bit 5 and half
    // the seconds below.
    EXPECT_EQ(date, (9 << 9) | (5 << 5) | 3);  // 3 May 1989
    EXPECT_EQ(time, (14 << 11) | (30 << 5));   // 14:30:00
    EXPECT_EQ(buffer[files::find_size], 70000 & 0xFF);
    EXPECT_EQ(buffer[files::find_size + 1], (70000 >> 8) & 0xFF);
    EXPECT_EQ(buffer[files::find_size + 2], 70000 >> 16);
    EXPECT_EQ(buffer[files::find_size + 3], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + files::find_name)), "DATA.BIN");
    EXPECT_EQ(buffer[files::find_name + 8], 0);
    // The upper half of the size has its own offset, apart from the lower four bytes, and must be
    // cleared for a file this small.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer[files::find_size_high + i], 0);
    EXPECT_EQ(disk().find_next(buffer), files::no_more_files);
}

// Both searches are started before either is advanced, so a place shared between them would mix up
// the two lists.
TEST_F(Searches, TwoSearchesInTwoBuffersKeepTheirPlaces) {
    uint8_t first[files::find_buffer_size] = {};
    uint8_t second[files::find_buffer_size] = {};
    ASSERT_EQ(disk().find_first("C:\\DIR\\*.TXT", 0, first), files::ok);
    ASSERT_EQ(disk().find_first("C:\\DIR\\*.*", 0x10, second), files::ok);
    // find_first already delivers an entry, so its name has to be taken before the loops call
    // find_next and overwrite the buffer.
    Names a{reinterpret_cast<char*>(first + files::find_name)};
    Names b{reinterpret_cast<char*>(second + files::find_name)};
    while (disk().find_next(first) == files::ok)
        a.push_back(reinterpret_cast<char*>(first + files::find_name));
    while (disk().find_next(second) == files::ok)
        b.push_back(reinterpret_cast<char*>(second + files::find_name));
    EXPECT_EQ(a, (Names{"LOCKED.TXT", "NORMAL.TXT"}));
    EXPECT_EQ(b, (Names{".", "..", "LOCKED.TXT", "NORMAL.TXT", "SUB"}));
    // A buffer in which no search was started must end at once and must not pick up either of the
    // searches above.
    uint8_t fresh[files::find_buffer_size] = {};
    EXPECT_EQ(disk().find_next(fresh), files::no_more_files);
}

// The error tells which part of the path failed: a missing directory, or a file used as one, gives
// path_not_found, an unknown drive gives invalid_drive, and a last part with two dots gives
// file_not_found because its directory does exist.
TEST_F(Searches, BadPatternsFailPlainly) {
    uint8_t buffer[files::find_buffer_size] = {};
    EXPECT_EQ(disk().find_first("C:\\NOPE\\*.*", 0x16, buffer), files::path_not_found);
    EXPECT_EQ(disk().find_first("Q:\\*.*", 0x16, buffer), files::invalid_drive);
    EXPECT_EQ(disk().find_first("C:\\DIR\\A.B.C", 0x16, buffer), files::file_not_found);
    EXPECT_EQ(disk().find_first("C:\\DIR\\NORMAL.TXT\\*.*", 0x16, buffer), files::path_not_found);
}

TEST_F(Searches, EntriesThatVanishMidListingAreSkippedAndFailPlainly) {
    uint8_t buffer[files::find_buffer_size] = {};
    ASSERT_EQ(disk().find_first("C:\\DIR\\*.*", 0, buffer), files::ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + files::find_name)), "LOCKED.TXT");
    // The file is removed straight on the host, behind the back of the search. NORMAL.TXT was the
    // only name left to deliver, so skipping it ends the listing.
    ASSERT_EQ(unlink(tree.at("dir/normal.txt").c_str()), 0);
    EXPECT_EQ(disk().find_next(buffer), files::no_more_files);
    int handle = -1;
    EXPECT_EQ(disk().open("C:\\DIR\\NORMAL.TXT", 0, handle), files::file_not_found);
    EXPECT_EQ(disk().delete_file("C:\\DIR\\NORMAL.TXT"), files::file_not_found);
    EXPECT_EQ(disk().rename("C:\\DIR\\NORMAL.TXT", "C:\\DIR\\X.TXT"), files::file_not_found);
}

// The threads of this process, as the host counts them.
size_t thread_count() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// The iterator's own descriptor is counted as well, the same in each call, so only the difference
// between two counts means anything.
size_t open_descriptors() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Hundreds of entries, so a listing looks at the first ones ahead, through the directory opened
// once: each still shows its own size and attributes, links show what they lead to or, leading
// nowhere, are system files, and an entry deleted during the listing is not shown, even when it
// was looked at before it went: the entry is deleted only after every thread that looked ahead
// has ended, so all of them have been looked at by then, and the directory is closed again.
TEST(LargeDirectory, EachEntryShowsItsOwnFactsAndADeletedOneIsSkipped) {
    HostTree tree;
    tree.dir("many");
    const int count = 300;
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "many/f%04d.txt", i);
        // Each file is as many bytes long as its number, so an entry given another file's facts is
        // caught by its size.
        tree.file(name, std::string(static_cast<size_t>(i), 'x'));
        if (i % 7 == 0) tree.store_attributes(name, "0x22");
        if (i % 11 == 0) chmod(tree.at(name).c_str(), 0444);
    }
    tree.dir("many/sub");
    ASSERT_EQ(symlink("f0007.txt", tree.at("many/link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", tree.at("many/dangle").c_str()), 0);
    Disk machine(tree);
    uint8_t buffer[files::find_buffer_size] = {};
    // Searching the root first puts whatever the disk starts on first use into the counts below,
    // so they change only through the search of MANY.
    ASSERT_EQ(machine.disk.find_first("C:\\*.*", 0x16, buffer), files::ok);  // watches start
    size_t threads_before = thread_count();
    size_t descriptors_before = open_descriptors();
    ASSERT_EQ(machine.disk.find_first("C:\\MANY\\*.*", 0x16, buffer), files::ok);
    while (thread_count() > threads_before) std::this_thread::yield();
    EXPECT_EQ(open_descriptors(), descriptors_before);
    // 150 is a multiple of neither 7 nor 11, so this file is neither hidden nor read-only and can
    // be deleted.
    ASSERT_EQ(machine.disk.delete_file("C:\\MANY\\F0150.TXT"), files::ok);
    std::vector<Listed> listed;
    // The buffer still holds the entry from find_first, so it is recorded before find_next is
    // called.
    do {
        Listed entry;
        entry.name = reinterpret_cast<char*>(buffer + files::find_name);
        entry.attributes = buffer[files::find_attrib];
        // Two bytes are enough here, as the largest file is 299 bytes long.
        entry.size = buffer[files::find_size] | uint64_t{buffer[files::find_size + 1]} << 8;
        listed.push_back(entry);
    } while (machine.disk.find_next(buffer) == files::ok);
    // That is 300 files less the deleted one, plus SUB, LINK and DANGLE, plus the two dot entries:
    // 304.
    ASSERT_EQ(listed.size(), static_cast<size_t>(count - 1 + 3 + 2));  // with "." and ".."
    for (size_t at = 2; at < listed.size(); ++at) {
        const Listed& entry = listed[at];
        if (entry.name == "SUB") {
            EXPECT_EQ(entry.attributes, 0x10);
        } else if (entry.name == "LINK") {
            // The link shows the facts of f0007.txt: 7 bytes, and hidden because 7 is a multiple
            // of 7.
            EXPECT_EQ(entry.size, 7u);
            EXPECT_EQ(entry.attributes, 0x22);
        } else if (entry.name == "DANGLE") {
            EXPECT_EQ(entry.attributes, 0x04);
        } else {
            // The four digits after the F give the number back: F0007.TXT becomes 7.
            int i = std::stoi(entry.name.substr(1, 4));
            EXPECT_NE(i, 150);
            EXPECT_EQ(entry.size, static_cast<uint64_t>(i)) << entry.name;
            // The two rules combine: number 77 is a multiple of both 7 and 11 and must show 0x23.
            uint8_t expected = (i % 7 == 0 ? 0x22 : 0x20) | (i % 11 == 0 ? 0x01 : 0x00);
            EXPECT_EQ(entry.attributes, expected) << entry.name;
        }
    }
}

TEST(LargeDirectory, FirstEntriesOfTwoHundredThousandComeInShortNameOrder) {
    HostTree tree;
    tree.dir("big");
    const int count = 200000;
    // Entries are hard links to a few seed files, which avoids creating 200000 files. With 50000
    // links each, four seeds in the root serve them all.
    const int links_per_seed = 50000;  // below the file system's link limit
    char name[64];
    for (int i = 0; i < count; ++i) {
        std::string seed = "seed" + std::to_string(i / links_per_seed);
        if (i % links_per_seed == 0) tree.file(seed);
        // Every third name is already a valid 8.3 name, while the others contain spaces and are
        // too long, so about 133000 aliases share one stem.
        std::snprintf(name, sizeof name, i % 3 == 0 ? "f%06d.dat" : "Entry number %06d.txt", i);
        ASSERT_EQ(link(tree.at(seed).c_str(), tree.at(std::string("big/") + name).c_str()), 0);
    }
    Disk machine(tree);
    uint8_t buffer[files::find_buffer_size] = {};
    Names first;
    // Reading stops after the two dot entries and 800 names, since only the start of the order is
    // checked.
    for (files::Error error = machine.disk.find_first("C:\\BIG\\*.*", 0x16, buffer);
         error == files::ok && first.size() < 802; error = machine.disk.find_next(buffer)) {
        first.push_back(reinterpret_cast<char*>(buffer + files::find_name));
    }
    ASSERT_EQ(first.size(), 802u);
    EXPECT_EQ(first[0], ".");
    EXPECT_EQ(first[1], "..");
    EXPECT_TRUE(std::is_sorted(first.begin() + 2, first.end()));
    // The range is sorted, so equal names would be neighbours and this finds any duplicate in it.
    EXPECT_EQ(std::adjacent_find(first.begin() + 2, first.end()), first.end());
    // Byte order puts the aliases ("ENTRYN~1.TXT", ...) before the plain names ("F000000.DAT").
    EXPECT_EQ(first[2], "ENTRYN~1.TXT");
    // One-digit aliases come before longer ones because N sorts before the tilde: ENTRYN~9.TXT
    // precedes ENTRY~10.TXT.
    EXPECT_EQ(first[3], "ENTRYN~2.TXT");
    std::string host;
    // This name lies beyond the part that was read, yet it must still resolve to its host file.
    ASSERT_TRUE(machine.disk.host_path("C:\\BIG\\F000003.DAT", host));
    EXPECT_EQ(host, tree.at("big/f000003.dat"));
    // A second listing gives the same names.
    Names again;
    for (files::Error error = machine.disk.find_first("C:\\BIG\\*.*", 0x16, buffer);
         error == files::ok && again.size() < 802; error = machine.disk.find_next(buffer)) {
        again.push_back(reinterpret_cast<char*>(buffer + files::find_name));
    }
    EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace files_test
