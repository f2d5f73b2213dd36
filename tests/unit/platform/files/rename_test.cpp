// Rename and move: same drive only, never onto an existing entry, directories only within their
// parent, host names kept when an entry moves under its own short name, and a move between
// host file systems done as mv does it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host_tree.h"

namespace files_test {
namespace {

class Renames : public ::testing::Test {
  protected:
    Renames() {
        tree.dir("a");
        tree.dir("b");
        tree.dir("a/sub");
        tree.file("a/My Report.txt", "report");
        tree.file("a/plain.txt", "plain");
    }
    HostTree tree;
    std::unique_ptr<Disk> machine;
    files::Files& disk() {
        if (!machine) machine = std::make_unique<Disk>(tree, "D=" + tree.at("b"));
        return machine->disk;
    }
};

TEST_F(Renames, MovingUnderItsShortNameKeepsTheHostName) {
    ASSERT_EQ(disk().rename("C:\\A\\MYREPO~1.TXT", "C:\\B\\MYREPO~1.TXT"), files::ok);
    EXPECT_EQ(tree.read("b/My Report.txt"), "report");
    EXPECT_FALSE(tree.exists("a/My Report.txt"));
    ASSERT_EQ(disk().rename("C:\\A\\PLAIN.TXT", "C:\\A\\NEW.TXT"), files::ok);
    EXPECT_EQ(tree.read("a/new.txt"), "plain");
}

// The alias of the moved file may belong to an unrelated file in the destination; the move goes
// by the host name.
TEST_F(Renames, MovingOntoAnAliasOfAnotherFileKeepsBoth) {
    tree.file("b/My Repo.txt", "unrelated");
    ASSERT_EQ(disk().rename("C:\\A\\MYREPO~1.TXT", "C:\\B\\MYREPO~1.TXT"), files::ok);
    EXPECT_EQ(tree.read("b/My Report.txt"), "report");
    EXPECT_EQ(tree.read("b/My Repo.txt"), "unrelated");
    tree.file("a/My Report.txt", "second");  // now its host name stands in the way
    EXPECT_EQ(disk().rename("C:\\A\\MYREPO~1.TXT", "C:\\B\\MYREPO~1.TXT"), files::access_denied);
    EXPECT_EQ(tree.read("a/My Report.txt"), "second");
    EXPECT_EQ(tree.read("b/My Report.txt"), "report");
}

TEST_F(Renames, DosRefusals) {
    tree.file("b/plain.txt", "other");
    struct Refusal {
        const char* from;
        const char* to;
        files::Error error;
    };
    const Refusal refusals[] = {
        {"C:\\A\\PLAIN.TXT", "D:\\PLAIN2.TXT", files::not_same_device},
        {"C:\\A\\PLAIN.TXT", "C:\\B\\PLAIN.TXT", files::access_denied},  // exists
        {"C:\\A\\PLAIN.TXT", "C:\\A\\PLAIN.TXT", files::access_denied},
        {"C:\\A\\SUB", "C:\\B\\SUB", files::access_denied},  // a directory keeps its parent
        {"C:\\A\\..", "C:\\A\\UP", files::access_denied},
        {"C:\\A\\GONE.TXT", "C:\\A\\X.TXT", files::file_not_found},
        {"C:\\A\\PLAIN.TXT", "C:\\NOPE\\X.TXT", files::path_not_found},
        {"C:\\A\\PLAIN.TXT", "C:\\A\\*.TXT", files::file_not_found},
    };
    for (const Refusal& r : refusals) {
        EXPECT_EQ(disk().rename(r.from, r.to), r.error) << r.from << " -> " << r.to;
    }
    EXPECT_EQ(tree.read("a/plain.txt"), "plain");
    EXPECT_EQ(tree.read("b/plain.txt"), "other");
    EXPECT_TRUE(tree.exists("a/sub"));
    ASSERT_EQ(disk().rename("C:\\A\\SUB", "C:\\A\\RENAMED"), files::ok);
    EXPECT_TRUE(tree.exists("a/renamed"));
}

TEST(RenameAcrossFileSystems, MovesDataTimeModeAndAttributes) {
    const std::string other = "/dev/shm";  // Linux's shared-memory file system
    std::string temporary = std::filesystem::temp_directory_path().string();
    struct stat a {};
    struct stat b {};
    if (stat(temporary.c_str(), &a) != 0 || stat(other.c_str(), &b) != 0 || a.st_dev == b.st_dev ||
        access(other.c_str(), W_OK | X_OK) != 0) {
        GTEST_SKIP() << "needs a second host file system: " << other
                     << " writable and apart from the temporary directory";
    }
    HostTree here;
    HostTree there(other);
    here.file("moved.txt", "travelling data");
    chmod(here.at("moved.txt").c_str(), 0640);
    here.store_attributes("moved.txt", "0x2");
    files::Files disk;
    std::string message;
    ASSERT_TRUE(disk.configure("C=/", here.path(), message)) << message;
    std::string from;
    std::string to;
    ASSERT_TRUE(disk.dos_path(here.at("moved.txt"), from));
    ASSERT_TRUE(disk.dos_path(there.path(), to));
    ASSERT_EQ(disk.rename(from, to + "\\MOVED.TXT"), files::ok);
    EXPECT_FALSE(here.exists("moved.txt"));
    EXPECT_EQ(there.read("moved.txt"), "travelling data");
    EXPECT_EQ(there.mode("moved.txt"), 0640u);
    EXPECT_EQ(there.mtime("moved.txt"), HostTree::fixed_time());
    EXPECT_EQ(there.stored_attributes("moved.txt"), "0x2");
    uint16_t attributes = 0;
    ASSERT_EQ(disk.get_attributes(to + "\\MOVED.TXT", attributes), files::ok);
    EXPECT_EQ(attributes, files::hidden);
}

}  // namespace
}  // namespace files_test
