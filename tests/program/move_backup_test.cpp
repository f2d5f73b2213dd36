// Move and Backup on real files: same-drive moves with both windows read again, names that stand
// in the way, and backups that take exactly the files whose data changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/host_features.h"
#include "support/screen_reading.h"
#include "support/shell_line.h"
#include "support/test_machine.h"
#include "support/tree.h"

namespace {

using program_test::keeps_user_attributes;
using support::check;
using support::cursor_on;
using support::entry_attribute;
using support::entry_name;
using support::keys;
using support::message_line;
using support::Script;
using support::shell;
using support::TestMachine;
using support::waiting;

// DST/ has no content and becomes an empty directory, the destination in most of these tests. The
// long name is there to show that the list uses its alias while the host file keeps its full name.
TestMachine& source_tree(TestMachine& m) {
    return support::make_tree(m, {{"SRC/A.TXT", "alpha"},
                                  {"SRC/B.TXT", "bravo"},
                                  {"SRC/My Report.txt", "report"},
                                  {"DST/"}});
}
support::MachineOptions in_source(const std::string& drives = "") {
    return {.drives = drives, .start_subdir = "SRC"};
}
// F6 makes the right window current, so Left is needed to make SRC the source again. With a
// directory on the right, Move asks a yes or no question naming it; without one, it takes a typed
// path.
Script right_shows_destination() {
    return keys({"F6", "\\DST", "Enter", "Left"});
}

// Writes a file as another program would: its modification time is now.
void rewrite(TestMachine& m, const std::string& name, const std::string& content) {
    // Truncating in place keeps the same host file and so its extended attributes, while the
    // system moves the modification time on. The stream closes on return, so the next step of a
    // script finds the whole content.
    std::ofstream out(m.dir.at(name), std::ios::binary | std::ios::trunc);
    out << content;
}

// List of SRC: ".", "..", A.TXT, B.TXT, MYREPO~1.TXT.
TEST(Move, MarkedFilesMoveAndBothWindowsAreReadAgain) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    // F9 marks A.TXT and steps to B.TXT; the first Down then reaches MYREPO~1.TXT, the last entry,
    // where the second Down has nowhere to go. B.TXT stays unmarked and must remain in SRC.
    m.run({right_shows_destination(), keys({"Down", "Down", "F9", "Down", "Down", "F9", "M", "M"}),
           lines.look(m), keys({"y"}), check([&] {
               EXPECT_EQ(entry_name(m, 1, 2), "B        TXT");
               EXPECT_EQ(entry_name(m, 1, 3), "            ");
               // The mask keeps the background bits and ignores the foreground: a plain 0x17 gives
               // 0x10, a marked 0x70 gives 0x70.
               EXPECT_EQ(entry_attribute(m, 1, 2) & 0x70, 0x10);  // no marks
               EXPECT_TRUE(cursor_on(m, 1, 0));
               EXPECT_EQ(entry_name(m, 2, 2), "A        TXT");
               EXPECT_EQ(entry_name(m, 2, 3), "MYREPO~1 TXT");
           }),
           keys({"Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{"Move marked files in C:\\SRC\\ to C:\\DST\\ ?"}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "alpha");
    EXPECT_EQ(m.dir.read_file("DST/My Report.txt"), "report");
    EXPECT_FALSE(m.dir.exists("SRC/A.TXT"));
    EXPECT_FALSE(m.dir.exists("SRC/My Report.txt"));
    EXPECT_TRUE(m.dir.exists("SRC/B.TXT"));
}

TEST(Move, ATypedPathTakesTheSourceDriveAndAnotherDriveIsRefused) {
    TestMachine m(in_source("D=@/DST"));
    source_tree(m);
    support::MessageLines lines;
    // The right window has no directory here, so Move asks for a path. The refusal ends the
    // command, which is why M and C are sent again; \DST without a letter is then taken on C:, the
    // drive of the source.
    m.run({keys({"Down", "Down", "M", "C", "D:\\", "Enter"}), lines.look(m),
           keys({"x", "M", "C", "\\DST", "Enter", "Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{waiting("Destination path must be on the same drive")}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "alpha");
    EXPECT_FALSE(m.dir.exists("SRC/A.TXT"));
}

TEST(Move, ANameThatExistsStaysAndTheUserIsAskedToGoOn) {
    TestMachine m(in_source());
    source_tree(m);
    m.dir.write_file("DST/A.TXT", "other");
    support::MessageLines lines;
    // A.TXT is met first and is left in both places. The y answers the question about going on,
    // and B.TXT still moves, so one name in the way does not end the whole run.
    m.run({right_shows_destination(), keys({"M", "A", "y"}), lines.look(m), keys({"x"}),
           lines.look(m), keys({"y"}), keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("C:\\DST\\A.TXT already exists "),
                                                    "Continue with the next file?"}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "other");
    EXPECT_EQ(m.dir.read_file("SRC/A.TXT"), "alpha");
    EXPECT_EQ(m.dir.read_file("DST/B.TXT"), "bravo");
}

TEST(Move, TheCurrentEntryOntoAnExistingNameIsToldOnce) {
    TestMachine m(in_source());
    source_tree(m);
    m.dir.write_file("DST/A.TXT", "other");
    support::MessageLines lines;
    // With a single file there is no next one to ask about: one key after the message brings the
    // command bar back.
    m.run({right_shows_destination(), keys({"Down", "Down", "M", "C", "y"}), lines.look(m),
           keys({"x"}), check([&] { EXPECT_EQ(m.text(24, 0, 9), "cLearmarks"); }), keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("C:\\DST\\A.TXT already exists ")}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "other");
    EXPECT_EQ(m.dir.read_file("SRC/A.TXT"), "alpha");
}

// Within one drive, a directory may lie on another host file system: the move copies the data,
// keeps its time and mode, and removes the source once the copy is whole.
TEST(Move, AcrossHostFileSystemsTheFileArrivesWhole) {
    TestMachine m(in_source());
    source_tree(m);
    std::string elsewhere = support::make_temp_dir("trelm-move-", "/dev/shm");
    struct stat here {};
    struct stat there {};
    // The test means something only if the two directories have different device numbers; on one
    // file system a plain rename would do and no copy would be made. The directory made above is
    // removed before skipping.
    if (elsewhere.empty() || stat(m.dir.path().c_str(), &here) != 0 ||
        stat(elsewhere.c_str(), &there) != 0 || here.st_dev == there.st_dev) {
        if (!elsewhere.empty()) rmdir(elsewhere.c_str());
        GTEST_SKIP() << "needs a second host file system";
    }
    // The link makes the other file system look like a directory of C:, so the check for the same
    // drive passes while a host rename cannot cross over.
    ASSERT_EQ(symlink(elsewhere.c_str(), m.dir.at("FAST").c_str()), 0);
    // An unusual mode, so that a copy created with common default permissions would be noticed.
    chmod(m.dir.at("SRC/A.TXT").c_str(), 0640);
    m.run({keys({"Down", "Down", "M", "C", "\\FAST", "Enter", "Q"})});
    std::string moved = elsewhere + "/A.TXT";
    struct stat status {};
    ASSERT_EQ(stat(moved.c_str(), &status), 0);
    // Five bytes are the length of "alpha". The time must be the fixed one the tree's files carry,
    // not the moment of the copy.
    EXPECT_EQ(status.st_size, 5);
    EXPECT_EQ(status.st_mtime, support::TempDir::fixed_time());
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_FALSE(m.dir.exists("SRC/A.TXT"));
    // This directory lies outside the machine's own one, so the test removes it itself; rmdir
    // needs it empty, hence the unlink first.
    unlink(moved.c_str());
    rmdir(elsewhere.c_str());
}

// A move within the drive keeps every attribute, archive included where it showed because the
// data changed after the bits were stored.
TEST(Move, TheMovedFileKeepsItsAttributes) {
    TestMachine m(in_source());
    if (!keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes here";
    source_tree(m);
    const char value[] = "0x4";
    // The size leaves out the terminating zero, so the stored value is the three characters 0x4,
    // the system bit alone.
    ASSERT_EQ(setxattr(m.dir.at("SRC/A.TXT").c_str(), "user.DOSATTRIB", value, sizeof value - 1, 0),
              0);
    // This has to follow the setxattr call: data newer than the stored bits is what makes the
    // archive bit show.
    rewrite(m, "SRC/A.TXT", "alpha, changed");
    m.run({right_shows_destination(), keys({"Down", "Down", "M", "C", "y"}), check([&] {
               EXPECT_EQ(entry_name(m, 2, 2), "A        TXT");
               EXPECT_EQ(m.text(4, 76, 78), "S  ");
           }),
           keys({"Q"})});
    // getxattr returns a length and adds no terminator, and a negative result on failure becomes
    // an empty string below. The expected value is 0x4 for system plus 0x20 for archive, 0x24.
    char stored[16] = {};
    ssize_t size = getxattr(m.dir.at("DST/A.TXT").c_str(), "user.DOSATTRIB", stored, sizeof stored);
    EXPECT_EQ(std::string(stored, size > 0 ? static_cast<std::size_t>(size) : 0), "0x24");
}

TEST(Move, ADirectoryIsNotMoved) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    // One Down puts the pointer on "..", the directory tried here. The refusal comes straight
    // after C, before any question, so no y is sent.
    m.run({right_shows_destination(), keys({"Down", "M", "C"}), lines.look(m), keys({"x", "Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("Cannot move a directory")}));
}

TEST(Backup, TakesChangedFilesOnlyAndAFileChangedAgainIsTakenAgain) {
    TestMachine m(in_source());
    if (!keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes here";
    source_tree(m);
    support::MessageLines lines;
    // A step of the script, run between two backups. It empties DST behind trelm's back, so that a
    // file found there later must have been copied by the later backup.
    auto clear_destination = check([&] {
        for (const char* name : {"DST/A.TXT", "DST/B.TXT", "DST/My Report.txt"}) {
            unlink(m.dir.at(name).c_str());
        }
    });
    // The first backup takes all three files, since nothing is stored for them yet and they count
    // as changed. The second finds their archive bits cleared.
    m.run({right_shows_destination(), keys({"B"}), lines.look(m), keys({"y"}), check([&] {
               EXPECT_TRUE(m.dir.exists("DST/A.TXT"));
               EXPECT_TRUE(m.dir.exists("DST/My Report.txt"));
           }),
           clear_destination, keys({"B", "y"}), check([&] {
               // Nothing had changed: nothing was copied, and the window was read again.
               EXPECT_FALSE(m.dir.exists("DST/A.TXT"));
               EXPECT_EQ(entry_name(m, 2, 2), "            ");
               // The change is made inside a check so that it falls after the second backup and
               // before the third, which must then take B.TXT alone.
               rewrite(m, "SRC/B.TXT", "bravo two");
           }),
           keys({"B", "y"}), check([&] { EXPECT_EQ(entry_name(m, 2, 2), "B        TXT"); }),
           keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{"Backup C:\\SRC\\ to C:\\DST\\ ?"}));
    EXPECT_FALSE(m.dir.exists("DST/A.TXT"));
    EXPECT_EQ(m.dir.read_file("DST/B.TXT"), "bravo two");
}

TEST(Backup, AFileChangedSinceTheListingCarriesItsNewTime) {
    TestMachine m(in_source());
    if (!keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes here";
    source_tree(m);
    const std::time_t changed = support::TempDir::local_time(2024, 6, 1, 9, 15, 20);
    // The list already holds the old size and time, 5 bytes for "bravo", when the file grows to
    // 17. The copy must follow the file as it is when Backup reads it, not the listing.
    m.run({right_shows_destination(), check([&] {
               // Another program writes B.TXT after trelm listed it.
               m.dir.write_file("SRC/B.TXT", "bravo, longer now", changed);
           }),
           keys({"B", "y", "Q"})});
    struct stat copy {};
    ASSERT_EQ(stat(m.dir.at("DST/B.TXT").c_str(), &copy), 0);
    EXPECT_EQ(m.dir.read_file("DST/B.TXT"), "bravo, longer now");
    EXPECT_EQ(copy.st_mtime, changed);
}

TEST(Backup, ADirectoryWithTheArchiveBitStopsTheBackup) {
    TestMachine m(in_source());
    if (!keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes here";
    source_tree(m);
    m.dir.make_dir("SRC/ARCH");
    // 0x30 is the directory bit 0x10 plus the archive bit 0x20, so Backup picks the entry as it
    // would a changed file.
    const char value[] = "0x30";
    ASSERT_EQ(setxattr(m.dir.at("SRC/ARCH").c_str(), "user.DOSATTRIB", value, sizeof value - 1, 0),
              0);
    support::MessageLines lines;
    m.run({right_shows_destination(), keys({"B", "y"}), lines.look(m), keys({"x"}), lines.look(m),
           keys({"x", "Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("Cannot open C:\\SRC\\ARCH."),
                                                    waiting("Backup operation aborted")}));
    // ARCH is listed before the files, so the backup stops before A.TXT is reached.
    EXPECT_FALSE(m.dir.exists("DST/A.TXT"));
}

// A disk that takes writes until they reach the device, as a failing stick does: an ext4 image
// of 64 MiB whose backing store holds 4 MiB.
TEST(Backup, OntoADiskWhoseWritesFailOnTheDeviceTheArchiveBitStays) {
    TestMachine m(in_source());
    if (!keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes here";
    // 8 MiB fit the 64 MiB file system but not its 4 MiB store. Writes can succeed in memory and
    // fail only when the data is forced out to the device.
    m.dir.write_file("SRC/BIG.DAT", std::string(8 << 20, 'b'));
    m.dir.write_file("SRC/SMALL.TXT", "small");
    m.dir.make_dir("DST");
    m.dir.make_dir("BACKING");
    const std::string backing = m.dir.at("BACKING");
    const std::string image = backing + "/disk.img";
    const std::string mount_point = m.dir.at("DST");
    if (!shell("mount -t tmpfs -o size=4m tmpfs '" + backing + "' 2>/dev/null")) {
        GTEST_SKIP() << "cannot mount a file system here"
                     << (geteuid() != 0 ? " (mounting needs root)" : "");
    }
    // truncate makes a sparse file, so the image may claim 64 MiB on a 4 MiB store. The && chain
    // makes mounted true only when all three steps worked.
    bool mounted =
        shell("truncate -s 64M '" + image + "' && mkfs.ext4 -q -F '" + image +
              "' 2>/dev/null && mount -o loop '" + image + "' '" + mount_point + "' 2>/dev/null");
    support::MessageLines lines;
    if (mounted) {
        m.run({right_shows_destination(), keys({"B", "y"}), lines.look(m), keys({"x"}),
               lines.look(m), keys({"x", "Q"})});
    }
    // Read while the disk is still mounted, since unmounting would uncover the plain directory
    // beneath. The result is tested further down, after the unmounting.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(mount_point)) {
        left.push_back(entry.path().filename().string());
    }
    // The disk goes first because its image lies on the tmpfs. This runs even if the second mount
    // failed, and before any skip or expectation, so no mount is left behind.
    shell("umount '" + mount_point + "' 2>/dev/null; umount '" + backing + "'");
    if (!mounted) GTEST_SKIP() << "cannot make and mount a small ext4 file system here";
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("Error writing C:\\DST\\BIG.DAT"),
                                                    waiting("Backup operation aborted")}));
    // mkfs.ext4 makes lost+found itself. Nothing else may remain: the partial BIG.DAT is removed,
    // and SMALL.TXT is not tried after the abort.
    EXPECT_EQ(left, (std::vector<std::string>{"lost+found"}));
    // The source still shows archive: nothing stored, or a value with its bit.
    char value[64] = {};
    ssize_t size = getxattr(m.dir.at("SRC/BIG.DAT").c_str(), "user.DOSATTRIB", value, sizeof value);
    if (size > 0) {
        EXPECT_NE(std::stoi(std::string(value, size), nullptr, 16) & 0x20, 0);
    }
}

}  // namespace
