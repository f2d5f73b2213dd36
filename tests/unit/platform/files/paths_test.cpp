// DOS paths resolved on a real tree: drives, separators, "." and "..", relative names, 8.3
// truncation, short names, the root as a floor and the 64-character directory limit.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host_tree.h"
#include "support/checked_user.h"

namespace files_test {
namespace {

using files::Error;

// Fills the tree and hands the same one back, so that it can run inside the initializer of the
// fixture's machine: the directories D: and the working directory refer to exist before the drives
// are configured.
const HostTree& work_tree(HostTree& tree) {
    tree.dir("work/sub");
    tree.dir("data");
    tree.file("work/readme.txt", "r");
    tree.file("work/My Report.txt", "m");
    tree.file("work/longfile.tex", "l");
    tree.file("work/notes", "n");
    tree.file("work/sub/deep.dat", "d");
    return tree;
}

class DosPaths : public ::testing::Test {
  protected:
    // The order of the members matters. The tree is built before the machine whose initializer
    // fills and maps it, and is removed only after the machine is gone. The reference to the
    // machine's disk comes last.
    HostTree tree;
    Disk machine{work_tree(tree), "D=" + tree.at("work/sub"), "work"};
    files::Files& disk = machine.disk;
};

struct PathCase {
    const char* dos;
    const char* host;  // below the tree; empty when the path names nothing
    Error error;       // of get attributes
};

TEST_F(DosPaths, ResolveAsDosDoes) {
    // LONGFILENAME.TEXT is cut to LONGFILE.TEX and so finds longfile.tex. A ".." at the root of C:
    // or D: stays there, even though D: has a parent on the host. A wildcard or unknown name gives
    // file_not_found as the last part but path_not_found as a directory on the way.
    // README.TXT\..\NOTES. fails although ".." would cancel the file name, because each part
    // before the last must be a directory.
    const PathCase cases[] = {
        {"C:\\WORK\\README.TXT", "work/readme.txt", files::ok},
        {"c:\\work/readme.txt", "work/readme.txt", files::ok},
        {"README.TXT", "work/readme.txt", files::ok},
        {"C:README.TXT", "work/readme.txt", files::ok},
        {"\\WORK\\SUB\\..\\README.TXT", "work/readme.txt", files::ok},
        {"C:\\..\\..\\WORK\\README.TXT", "work/readme.txt", files::ok},
        {"C:\\WORK\\.\\README.TXT", "work/readme.txt", files::ok},
        {"SUB\\DEEP.DAT", "work/sub/deep.dat", files::ok},
        {"C:\\WORK\\LONGFILENAME.TEXT", "work/longfile.tex", files::ok},
        {"C:\\WORK\\MYREPO~1.TXT", "work/My Report.txt", files::ok},
        {"C:\\WORK\\NOTES.", "work/notes", files::ok},
        {"D:\\DEEP.DAT", "work/sub/deep.dat", files::ok},
        {"D:\\..\\DEEP.DAT", "work/sub/deep.dat", files::ok},
        {"C:\\WORK\\My Report.txt", "", files::file_not_found},
        {"C:\\WORK\\A+B.TXT", "", files::file_not_found},
        {"C:\\WORK\\A.B.C", "", files::file_not_found},
        {"C:\\WORK\\*.TXT", "", files::file_not_found},
        {"C:\\WORK\\MISSING.TXT", "", files::file_not_found},
        {"C:\\NOPE\\README.TXT", "", files::path_not_found},
        {"C:\\WORK\\README.TXT\\X", "", files::path_not_found},
        {"C:\\WORK\\README.TXT\\..\\NOTES.", "", files::path_not_found},
        {"C:\\WORK\\README.TXT\\.\\NOTES.", "", files::path_not_found},
        {"C:\\WORK\\\\README.TXT", "", files::path_not_found},
        {"C:\\WO*\\README.TXT", "", files::path_not_found},
        {"E:\\README.TXT", "", files::invalid_drive},
        {"1:\\README.TXT", "", files::invalid_drive},
    };
    for (const PathCase& c : cases) {
        uint16_t attributes = 0;
        EXPECT_EQ(disk.get_attributes(c.dos, attributes), c.error) << c.dos;
        std::string host;
        // The host path is compared only for names that resolve; for the others the error is the
        // whole answer.
        if (c.error == files::ok) {
            ASSERT_TRUE(disk.host_path(c.dos, host)) << c.dos;
            EXPECT_EQ(host, tree.at(c.host)) << c.dos;
        }
    }
}

// What a file of that DOS path holds, or the error of the open.
std::string content_at(files::Files& disk, const std::string& path) {
    // Content and failure come back as one string, so a test compares either in a single line. At
    // most 64 bytes are read, which is more than these tests write to a file.
    int handle = -1;
    if (Error error = disk.open(path, 0, handle); error != files::ok) {
        return "error " + std::to_string(error);
    }
    uint8_t buffer[64] = {};
    uint16_t done = 0;
    disk.read(handle, buffer, sizeof buffer, done);
    disk.close(handle);
    return std::string(reinterpret_cast<char*>(buffer), done);
}

// The same path asked for again follows its directories as they are now, whoever changed them.
TEST_F(DosPaths, APathAskedForAgainFollowsItsDirectoriesAsTheyAreNow) {
    const std::string deep = "C:\\WORK\\SUB\\DEEP.DAT";
    // The second read has nothing changed before it, so it checks a repeated lookup by itself
    // before the directories start to move.
    EXPECT_EQ(content_at(disk, deep), "d");
    EXPECT_EQ(content_at(disk, deep), "d");
    // Another program puts a new WORK in the place of the old one.
    ASSERT_EQ(rename(tree.at("work").c_str(), tree.at("old").c_str()), 0);
    tree.dir("work/sub");
    tree.file("work/sub/deep.dat", "new");
    EXPECT_EQ(content_at(disk, deep), "new");
    // Another program renames the directory the file is in.
    ASSERT_EQ(rename(tree.at("work/sub").c_str(), tree.at("work/gone").c_str()), 0);
    // DOS error 3 is path not found: SUB, a directory on the way, is missing, not just the file.
    EXPECT_EQ(content_at(disk, deep), "error 3");
    EXPECT_EQ(content_at(disk, "C:\\WORK\\GONE\\DEEP.DAT"), "new");
    // The program renames it back itself, and then the old one's parent.
    ASSERT_EQ(disk.rename("C:\\WORK\\GONE", "C:\\WORK\\SUB"), files::ok);
    EXPECT_EQ(content_at(disk, deep), "new");
    // The contents tell the two trees apart: the replacement holds "new" and the first one,
    // waiting in OLD, still holds "d". Once the two have swapped names the same DOS path must read
    // "d" again.
    ASSERT_EQ(disk.rename("C:\\WORK", "C:\\NEWER"), files::ok);
    ASSERT_EQ(disk.rename("C:\\OLD", "C:\\WORK"), files::ok);
    EXPECT_EQ(content_at(disk, deep), "d");
}

// Paths asked one after another answer each as it does when it is the first one asked.
TEST_F(DosPaths, EachPathAnswersAsWhenItIsTheFirstAsked) {
    tree.dir("work/other");
    tree.file("work/other/only.txt", "o");
    // Neighbours differ in one respect so that an answer carried over from the previous path would
    // show. DEEP.DAT exists in SUB but not in OTHER, ONLY.TXT the other way round, NOTES is a file
    // used as a directory, and the first path returns at the end after all the others.
    const char* paths[] = {
        "C:\\WORK\\SUB\\DEEP.DAT",   "C:\\WORK\\OTHER\\DEEP.DAT", "C:\\WORK\\OTHER\\ONLY.TXT",
        "C:\\WORK\\SUB\\ONLY.TXT",   "C:\\work\\sub\\deep.dat",   "C:\\WORK\\SUB\\..\\README.TXT",
        "C:\\WORK\\NOTES\\DEEP.DAT", "C:\\DATA\\DEEP.DAT",        "D:\\DEEP.DAT",
        "C:\\WORK\\SUB.\\DEEP.DAT",  "\\WORK\\SUB\\DEEP.DAT",     "C:\\WORK\\SUB\\DEEP.DAT",
    };
    for (const char* path : paths) {
        uint16_t attributes = 0;
        Error answer = disk.get_attributes(path, attributes);
        // A new Files object over the same tree has been asked nothing yet, so its answer cannot
        // depend on the paths before. Both attribute variables start at zero, so they can be
        // compared after a failure too.
        Disk fresh{tree, "D=" + tree.at("work/sub"), "work"};
        uint16_t first_attributes = 0;
        EXPECT_EQ(answer, fresh.disk.get_attributes(path, first_attributes)) << path;
        EXPECT_EQ(attributes, first_attributes) << path;
    }
}

// A file system mounted over a directory on the path, which no report tells of: the path is
// read in the new file system, by its own short names.
TEST_F(DosPaths, APathAskedForAgainIsReadInAFileSystemMountedOnTheWay) {
    tree.dir("work/mnt/Long Name");
    tree.file("work/mnt/Long Name/f.txt", "under");
    const std::string path = "C:\\WORK\\MNT\\LONGNA~1\\F.TXT";
    // This read comes before the mount, so the path has already been resolved once in the
    // directory that the mount then hides.
    EXPECT_EQ(content_at(disk, path), "under");
    const std::string mount_point = tree.at("work/mnt");
    if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno)
                     << (geteuid() != 0 ? " (mounting needs root)" : "");
    }
    // There LONGNA~1 is "Long Nam"; "Long Name", first in byte order no more, is LONGNA~2.
    tree.dir("work/mnt/Long Nam");
    tree.file("work/mnt/Long Nam/f.txt", "over");
    tree.dir("work/mnt/Long Name");
    tree.file("work/mnt/Long Name/f.txt", "not this one");
    std::string seen = content_at(disk, path);
    // The mount is taken away before the result is checked, so the tree can be removed whatever
    // the outcome. MNT_DETACH detaches it even while something in it is still open. The hidden
    // directory shows again, and the last read must find "under".
    umount2(mount_point.c_str(), MNT_DETACH);
    EXPECT_EQ(seen, "over");
    EXPECT_EQ(content_at(disk, path), "under");
}

TEST_F(DosPaths, CurrentDirectoryIsUpperCaseWithoutDriveOrBackslash) {
    std::string directory;
    // Drive 0 means the current drive, and here numbers count from 1 for A:, so 3 is C: and 5 is
    // the unmapped E:.
    ASSERT_EQ(disk.get_current_directory(0, directory), files::ok);
    EXPECT_EQ(directory, "WORK");
    ASSERT_EQ(disk.change_directory("sub"), files::ok);
    ASSERT_EQ(disk.get_current_directory(3, directory), files::ok);
    EXPECT_EQ(directory, "WORK\\SUB");
    // WORK\SUB is two levels deep, so the third ".." has nowhere to go and stays at the root,
    // whose directory text is empty.
    ASSERT_EQ(disk.change_directory("..\\..\\.."), files::ok);
    ASSERT_EQ(disk.get_current_directory(0, directory), files::ok);
    EXPECT_EQ(directory, "");
    EXPECT_EQ(disk.get_current_directory(5, directory), files::invalid_drive);
}

TEST_F(DosPaths, EachDriveKeepsItsOwnCurrentDirectory) {
    tree.dir("work/sub/inner");
    // Changing the directory of D: does not make D: current. Drive numbers count from 0 for A: in
    // current_drive and select_disk, so 2 is still C: and 3 is D:.
    ASSERT_EQ(disk.change_directory("D:\\INNER"), files::ok);
    EXPECT_EQ(disk.current_drive(), 2);
    std::string directory;
    disk.get_current_directory(0, directory);
    EXPECT_EQ(directory, "WORK");
    disk.select_disk(3);
    EXPECT_EQ(disk.current_drive(), 3);
    disk.get_current_directory(0, directory);
    EXPECT_EQ(directory, "INNER");
    EXPECT_EQ(disk.current_host_directory(), tree.at("work/sub/inner"));
    disk.select_disk(7);  // not mapped: nothing changes
    EXPECT_EQ(disk.current_drive(), 3);
}

TEST_F(DosPaths, ChangeDirectoryRefusesFilesAndMissingDirectories) {
    EXPECT_EQ(disk.change_directory("README.TXT"), files::path_not_found);
    EXPECT_EQ(disk.change_directory("C:\\NOWHERE"), files::path_not_found);
    EXPECT_EQ(disk.change_directory(""), files::path_not_found);
    EXPECT_EQ(disk.change_directory("Q:\\"), files::invalid_drive);
    // None of the refused changes may have moved the current directory.
    std::string directory;
    disk.get_current_directory(0, directory);
    EXPECT_EQ(directory, "WORK");
}

TEST_F(DosPaths, DirectoryDeeperThanSixtyFourCharactersIsRefused) {
    // Six levels of "\AAAAAAAA" make 54 characters; a last "\BBBBBB.CC" makes 64.
    std::string host = "dataaaaa";
    std::string dos = "C:\\DATAAAAA";
    for (int level = 0; level < 5; ++level) {
        host += "/aaaaaaaa";
        dos += "\\AAAAAAAA";
    }
    // Both directories are made on the host, where the DOS limit does not apply, so a refusal
    // comes from the length and not from a missing directory.
    tree.dir(host + "/bbbbbb.cc");
    tree.dir(host + "/bbbbbb.ccc");
    EXPECT_EQ(disk.change_directory(dos + "\\BBBBBB.CC"), files::ok);
    std::string directory;
    disk.get_current_directory(0, directory);
    // The text comes without its leading backslash, so the 64 characters counted above show as 63.
    // BBBBBB.CCC would make 65 and is refused, as is a new directory below the longest one
    // allowed.
    EXPECT_EQ(directory.size(), 63u);
    EXPECT_EQ(disk.change_directory(dos + "\\BBBBBB.CCC"), files::path_not_found);
    EXPECT_EQ(disk.create_directory(dos + "\\BBBBBB.CC\\X"), files::path_not_found);
    EXPECT_FALSE(tree.exists(host + "/bbbbbb.cc/x"));
}

TEST_F(DosPaths, OverlongTextIsRefused) {
    // Each "\." stays in the same directory, so only the length can make this path fail. The loop
    // ends at 201 characters, and the file name brings it to 212.
    std::string path = "C:\\WORK";
    while (path.size() < 200) path += "\\.";
    uint16_t attributes = 0;
    EXPECT_EQ(disk.get_attributes(path + "\\README.TXT", attributes), files::path_not_found);
}

TEST_F(DosPaths, LinksToDirectoriesAreDirectories) {
    // The target is relative to the link's own directory, so it leads to work/sub.
    ASSERT_EQ(symlink("sub", tree.at("work/linked").c_str()), 0);
    uint16_t attributes = 0;
    ASSERT_EQ(disk.get_attributes("C:\\WORK\\LINKED", attributes), files::ok);
    EXPECT_EQ(attributes & files::directory, files::directory);
    ASSERT_EQ(disk.change_directory("LINKED"), files::ok);
    EXPECT_EQ(listed_names(disk, "*.*", 0x16), (std::vector<std::string>{".", "..", "DEEP.DAT"}));
    ASSERT_EQ(disk.change_directory(".."), files::ok);  // back through the DOS path, not the link
    std::string directory;
    disk.get_current_directory(0, directory);
    EXPECT_EQ(directory, "WORK");
}

TEST_F(DosPaths, RandomTextsGiveAnswersOrPlainFailures) {
    const char letters[] = "AZaz09.\\/:*?~ +,;=[]\"<>|\x01\x80\xff\0C:..";
    // Taking the length from the array keeps the zero byte in the middle, where a plain C string
    // would end, and drops only the closing one.
    const std::string alphabet(letters, sizeof letters - 1);
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::vector<std::string> before = tree.names();
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        uint16_t attributes = 0;
        files::Error error = disk.get_attributes(text, attributes);
        EXPECT_TRUE(error == files::ok || error == files::file_not_found ||
                    error == files::path_not_found || error == files::invalid_drive ||
                    error == files::access_denied)
            << "[" << text << "] " << error;
        uint8_t buffer[files::find_buffer_size] = {};
        // The results of the search and of host_path are not looked at; the calls only have to
        // come back for whatever text they get.
        disk.find_first(text, 0x16, buffer);
        std::string host;
        disk.host_path(text, host);
        disk.change_directory("C:\\WORK");
    }
    EXPECT_EQ(tree.names(), before);
}

TEST_F(DosPaths, DirectoriesWithoutPermissionFailPlainly) {
    support::CheckedUser user = support::checked_user();
    if (!user.missing.empty())
        GTEST_SKIP() << "needs a user the permissions apply to: " << user.missing;
    chmod(tree.path().c_str(), 0755);
    chmod(tree.at("work").c_str(), 0755);
    tree.dir("work/closed/inner");
    tree.file("work/closed/inner/file.txt", "x");
    tree.dir("work/unreadable");
    tree.file("work/unreadable/file.txt", "x");
    // The modes are set last, since a closed directory could not be filled by an ordinary user.
    chmod(tree.at("work/closed").c_str(), 0);
    // Mode 0311 lets others pass through the directory but not read its names. The host would open
    // file.txt by its exact name, yet a DOS name cannot be matched without a listing.
    chmod(tree.at("work/unreadable").c_str(), 0311);
    // The change of user happens in a child, so the parent keeps the rights it needs to remove the
    // tree.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!support::become(user)) _exit(10);
        uint8_t buffer[files::find_buffer_size] = {};
        uint16_t attributes = 0;
        int handle = -1;
        // Each wrong answer adds one, so the exit status is 0 when all six are right. The last
        // check is reversed: CLOSED itself must be found, because its parent can be read. Status
        // 10 means that the change of user failed.
        int failures = 0;
        failures += disk.find_first("C:\\WORK\\CLOSED\\*.*", 0x16, buffer) == files::ok;
        failures += disk.get_attributes("C:\\WORK\\CLOSED\\INNER", attributes) == files::ok;
        failures += disk.find_first("C:\\WORK\\UNREAD~1\\*.*", 0x16, buffer) == files::ok;
        failures += disk.open("C:\\WORK\\UNREAD~1\\FILE.TXT", 0, handle) == files::ok;
        failures += disk.create("C:\\WORK\\CLOSED\\NEW.TXT", 0, handle) == files::ok;
        failures += disk.get_attributes("C:\\WORK\\CLOSED", attributes) != files::ok;
        // _exit runs no destructors, so the child does not delete the tree the parent still uses.
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace files_test
