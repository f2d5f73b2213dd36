// Drives: the TRELM_DRIVES setting, start-up's current drive and directory from the host
// working directory, free space and labels.
#include "platform/files/paths/drives.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string>

#include "host_tree.h"
#include "platform/files/handles/disk_space.h"
#include "platform/platform.h"

namespace files_test {
namespace {

// The table is indexed by drive letter with A as 0, so entry 2 is C: and entry 3 is D:. The
// setting mixes what a parse has to tidy: a lower-case letter, spaces around an entry, and a
// trailing slash, which /home/me/ loses while the bare / keeps it. The label comes back in upper
// case.
TEST(DriveSetting, WellFormedSettingsMapDrives) {
    files::Drives drives{};
    std::string message;
    ASSERT_TRUE(files::parse_drives("a=/media/floppy,ro; C=/ ;D=/home/me/,label=Home Disk", drives,
                                    message));
    EXPECT_TRUE(drives[0].mapped);
    EXPECT_EQ(drives[0].root, "/media/floppy");
    EXPECT_TRUE(drives[0].read_only);
    EXPECT_EQ(drives[2].root, "/");
    EXPECT_FALSE(drives[2].read_only);
    EXPECT_EQ(drives[3].root, "/home/me");
    EXPECT_EQ(drives[3].label, "HOME DISK");
    EXPECT_FALSE(drives[1].mapped);

    // The table still holds A: and D: from the parse above. A: must be unmapped afterwards, so a
    // successful parse replaces the table and does not add to it.
    ASSERT_TRUE(files::parse_drives("", drives, message));
    EXPECT_TRUE(drives[2].mapped);
    EXPECT_EQ(drives[2].root, "/");
    EXPECT_FALSE(drives[0].mapped);
}

TEST(DriveSetting, MalformedSettingsAreRefusedWithAMessage) {
    struct Malformed {
        const char* setting;
        const char* says;
    };
    // The first two rows have no equals sign after the letter. The repeated c counts as C, since
    // case does not tell drives apart. The long label has 21 characters against a limit of 11.
    const Malformed cases[] = {
        {"C", "expected a drive letter"},
        {"C:/", "expected a drive letter"},
        {"1=/tmp", "a drive is a letter"},
        {"C=relative/dir", "absolute"},
        {"C=/;c=/tmp", "mapped twice"},
        {"C=/,rw", "unknown option"},
        {"C=/,label=MUCH TOO LONG A LABEL", "label"},
        {"C=/,label=A*B", "a label has 1 to 11 printable characters, none of them *?/"},
        {";;", "no drive"},
    };
    for (const Malformed& c : cases) {
        // Table and message are new for each row, so text left by an earlier refusal cannot
        // satisfy the checks.
        files::Drives drives{};
        std::string message;
        EXPECT_FALSE(files::parse_drives(c.setting, drives, message)) << c.setting;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.setting << ": " << message;
        EXPECT_NE(message.find("TRELM_DRIVES"), std::string::npos) << message;
    }
    // A root that is not absolute must also stop configure, which hands back a message as the
    // parser does.
    files::Files disk;
    std::string message;
    EXPECT_FALSE(disk.configure("C=nowhere", "/", message));
    EXPECT_FALSE(message.empty());
}

TEST(DriveSetting, LabelsTakeEveryPrintableCharacterTheRuleAllows) {
    files::Drives drives{};
    std::string message;
    // The label has 8 characters, among them a space and punctuation. Only the letters change, to
    // upper case.
    ASSERT_TRUE(files::parse_drives("C=/,label=a_b-1 ~!", drives, message)) << message;
    EXPECT_EQ(drives[2].label, "A_B-1 ~!");
}

// A missing root is a drive without its disk, not ready until the disk is there; a root that
// names a file can never be one.
TEST(DriveSetting, ARootThatIsAFileIsRefusedAndAMissingRootAccepted) {
    HostTree tree;
    tree.file("plain.txt", "x");
    files::Drives drives{};
    std::string message;
    // C=/ is valid by itself, so the refusal must come from the second entry. The message quotes
    // just that entry.
    EXPECT_FALSE(files::parse_drives("C=/;D=" + tree.at("plain.txt"), drives, message));
    EXPECT_EQ(message, "TRELM_DRIVES: the root of drive D: is not a directory: \"D=" +
                           tree.at("plain.txt") + "\"");
    EXPECT_TRUE(files::parse_drives("C=/;A=" + tree.at("missing"), drives, message)) << message;
    EXPECT_TRUE(drives[0].mapped);
}

TEST(StartUp, AWorkingDirectoryThatNoLongerExistsIsRefused) {
    HostTree tree;
    tree.dir("gone");
    std::string gone = tree.at("gone");
    // C: at / covers the removed path, so the refusal comes from the directory being gone and not
    // from the lack of a drive to hold it.
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    files::Files disk;
    std::string message;
    EXPECT_FALSE(disk.configure("C=/", gone, message));
    EXPECT_EQ(message, "the working directory no longer exists");
    EXPECT_FALSE(disk.configure("C=/", "", message));
    EXPECT_EQ(message, "the working directory no longer exists");
}

TEST(StartUp, TheWorkingDirectoryOfTheHostIsEmptyOnceRemoved) {
    HostTree tree;
    tree.dir("here");
    // The working directory belongs to the whole process. An open descriptor lets fchdir return to
    // it without needing its path.
    int back = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(back, 0);
    ASSERT_EQ(chdir(tree.at("here").c_str()), 0);
    EXPECT_EQ(platform::host_working_directory(), tree.at("here"));
    // Linux lets an empty directory be removed while a process is in it. The process stays there,
    // but the directory no longer has a path.
    ASSERT_EQ(rmdir(tree.at("here").c_str()), 0);
    std::string after = platform::host_working_directory();
    // The old directory is restored before the result is checked, because later tests in this
    // process run in it too.
    ASSERT_EQ(fchdir(back), 0);
    close(back);
    EXPECT_EQ(after, "");
}

TEST(StartUp, AWorkingDirectoryNoDriveHoldsWithNoLetterFreeIsRefused) {
    HostTree tree;
    tree.dir("elsewhere");
    tree.dir("work");
    std::string setting;
    // All 26 letters share one root, a sibling of the working directory. No drive holds that
    // directory and no letter is left to map it.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        setting += std::string(1, letter) + "=" + tree.at("elsewhere") + ";";
    }
    files::Files disk;
    std::string message;
    EXPECT_FALSE(disk.configure(setting, tree.at("work"), message));
    EXPECT_EQ(message, "no drive holds the working directory " + tree.at("work") +
                           " and no drive letter from D: to Z: is free for it");
}

TEST(StartUp, CurrentDirectoryComesFromTheLongestMatchingRoot) {
    HostTree tree;
    tree.dir("work/My Projects/src");
    files::Files disk;
    std::string message;
    // Both roots contain the working directory. E: wins because its root is longer by /work,
    // whatever the order of the letters.
    ASSERT_TRUE(disk.configure("C=" + tree.path() + ";E=" + tree.at("work"),
                               tree.at("work/My Projects/src"), message));
    EXPECT_EQ(disk.current_drive(), 4);
    std::string directory;
    // Here 0 means the current drive and 3 means C:, counting from A: as 1, while current_drive
    // counts from A: as 0 and gives 4 for E:.
    disk.get_current_directory(0, directory);
    EXPECT_EQ(directory, "MYPROJ~1\\SRC");
    // C: also contains the working directory, but only the drive that was chosen starts there. C:
    // starts at its root.
    disk.get_current_directory(3, directory);
    EXPECT_EQ(directory, "");
    EXPECT_EQ(disk.current_host_directory(), tree.at("work/My Projects/src"));
}

TEST(StartUp, TooDeepOrUnmappedWorkingDirectoryGetsTheFirstFreeLetterFromD) {
    HostTree tree;
    std::string deep = "d";
    // Each component, such as level0xx, has eight characters and needs no shortening. With the
    // leading d the path is 1 + 8 * 9 = 73 characters, too long for the 64-byte buffer in which
    // DOS returns a current directory.
    for (int level = 0; level < 8; ++level) deep += "/level" + std::to_string(level) + "xx";
    tree.dir(deep);
    files::Files disk;
    std::string message;
    // C: and D: both contain the directory, but it lies too deep below either. It becomes the root
    // of a new drive, whose current directory is therefore empty.
    ASSERT_TRUE(disk.configure("C=" + tree.path() + ";D=/", tree.at(deep), message));
    EXPECT_EQ(disk.current_drive(), 4);  // D: is taken, so E:
    std::string directory;
    disk.get_current_directory(0, directory);
    EXPECT_EQ(directory, "");
    EXPECT_EQ(disk.current_host_directory(), tree.at(deep));
    tree.file(deep + "/here.txt", "x");
    std::string host;
    ASSERT_TRUE(disk.host_path("E:\\HERE.TXT", host));
    EXPECT_EQ(host, tree.at(deep + "/here.txt"));

    // Configuring again drops the earlier mappings, so D: is free once more. C: now covers only d,
    // which does not contain /, and D: takes it as index 3.
    ASSERT_TRUE(disk.configure("C=" + tree.at("d"), "/", message));
    EXPECT_EQ(disk.current_drive(), 3);
    EXPECT_EQ(disk.current_host_directory(), "/");
}

TEST(DiskSpace, FiguresComeFromTheFileSystem) {
    HostTree tree;
    Disk machine(tree, "A=" + tree.at("missing"));
    files::DiskSpace space;
    ASSERT_TRUE(machine.disk.disk_free_space(3, space));
    struct statvfs figures {};
    ASSERT_EQ(statvfs(tree.path().c_str(), &figures), 0);
    EXPECT_EQ(uint64_t{space.sectors_per_cluster} * space.bytes_per_sector, figures.f_frsize);
    EXPECT_EQ(space.total_clusters, figures.f_blocks);
    // Other programs may write between the two queries, so the free count may differ by one
    // percent of all blocks. The total has to match exactly.
    EXPECT_NEAR(static_cast<double>(space.available_clusters),
                static_cast<double>(figures.f_bavail),
                static_cast<double>(figures.f_blocks) / 100.0);
    EXPECT_TRUE(machine.disk.disk_free_space(0, space));
    EXPECT_FALSE(machine.disk.disk_free_space(2, space));  // B: is not mapped
    EXPECT_FALSE(machine.disk.disk_free_space(1, space));  // A: is not ready
    std::string label;
    EXPECT_FALSE(machine.disk.volume_label(3, label));  // no label in the mapping
}

TEST(DiskSpace, ClustersAreFragmentsToldInSectors) {
    // The first two fields go into the conversion and the other three are the figures expected
    // from it.
    struct SpaceCase {
        unsigned long fragment;
        unsigned long long available;
        uint16_t bytes_per_sector;
        uint16_t sectors_per_cluster;
        uint32_t clusters;
    };
    // A 4096-byte fragment is 8 sectors of 512 bytes. A fragment of 256 is smaller than such a
    // sector, so the sector shrinks to 256 with one per cluster. The last row has 2^40 clusters,
    // more than 32 bits hold, and the count stops at the largest value.
    const SpaceCase cases[] = {
        {4096, 1000, 512, 8, 1000},
        {1024, 7, 512, 2, 7},
        {256, 3, 256, 1, 3},
        {65536, 5, 512, 128, 5},
        {4096, 1ull << 40, 512, 8, 0xFFFFFFFFu},
    };
    for (const SpaceCase& c : cases) {
        files::DiskSpace space = files::disk_space_of(c.fragment, c.available, c.available);
        EXPECT_EQ(space.bytes_per_sector, c.bytes_per_sector) << c.fragment;
        EXPECT_EQ(space.sectors_per_cluster, c.sectors_per_cluster) << c.fragment;
        EXPECT_EQ(space.available_clusters, c.clusters) << c.fragment;
    }
}

}  // namespace
}  // namespace files_test
