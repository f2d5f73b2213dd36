// Rename and move: same drive only, never onto an existing entry, directories only within their
// parent, host names kept when an entry moves under its own short name, and a move between
// host file systems that removes the source only once the whole copy is on the device.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "host_tree.h"
#include "platform/files/entries/move_across.h"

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

const std::string other_file_system = "/dev/shm";  // Linux's shared-memory file system

bool has_other_file_system() {
    std::string temporary = std::filesystem::temp_directory_path().string();
    struct stat a {};
    struct stat b {};
    return stat(temporary.c_str(), &a) == 0 && stat(other_file_system.c_str(), &b) == 0 &&
           a.st_dev != b.st_dev && access(other_file_system.c_str(), W_OK | X_OK) == 0;
}

#define NEEDS_OTHER_FILE_SYSTEM()                                            \
    if (!has_other_file_system())                                            \
    GTEST_SKIP() << "needs a second host file system: " << other_file_system \
                 << " writable and apart from the temporary directory"

std::string user_attribute(const std::string& path, const char* name) {
    char value[256];
    ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string() : std::string(value, static_cast<size_t>(size));
}

TEST(RenameAcrossFileSystems, MovesDataTimeModeAndEveryAttribute) {
    NEEDS_OTHER_FILE_SYSTEM();
    HostTree here;
    HostTree there(other_file_system);
    here.file("moved.txt", "travelling data");
    chmod(here.at("moved.txt").c_str(), 0640);
    here.store_attributes("moved.txt", "0x2");
    const char other_value[] = "kept by another program";
    if (setxattr(here.at("moved.txt").c_str(), "user.other", other_value, sizeof other_value - 1,
                 0) != 0) {
        GTEST_SKIP() << "no user extended attributes in the temporary directory";
    }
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
    EXPECT_EQ(user_attribute(there.at("moved.txt"), "user.other"), other_value);
    EXPECT_EQ(there.names(), (std::vector<std::string>{"moved.txt"}));  // no temporary copy
    uint16_t attributes = 0;
    ASSERT_EQ(disk.get_attributes(to + "\\MOVED.TXT", attributes), files::ok);
    EXPECT_EQ(attributes, files::hidden);
}

// A read-only file moves too: its attributes go on before its mode takes the write bits away.
// A link stays a link.
TEST(RenameAcrossFileSystems, AReadOnlyFileAndALinkArriveAsTheyWere) {
    NEEDS_OTHER_FILE_SYSTEM();
    HostTree here;
    HostTree there(other_file_system);
    here.file("kept.txt", "read only");
    here.store_attributes("kept.txt", "0x21");
    chmod(here.at("kept.txt").c_str(), 0444);
    ASSERT_EQ(symlink("kept.txt", here.at("link").c_str()), 0);
    std::string temporary;
    EXPECT_EQ(files::move_across_file_systems(here.at("kept.txt"), there.at("kept.txt"), temporary),
              0);
    EXPECT_EQ(files::move_across_file_systems(here.at("link"), there.at("link"), temporary), 0);
    EXPECT_EQ(here.names(), std::vector<std::string>{});
    EXPECT_EQ(there.read("kept.txt"), "read only");
    EXPECT_EQ(there.mode("kept.txt"), 0444u);
    EXPECT_EQ(there.stored_attributes("kept.txt"), "0x21");
    char target[64] = {};
    EXPECT_EQ(readlink(there.at("link").c_str(), target, sizeof target - 1), 8);
    EXPECT_STREQ(target, "kept.txt");
}

// A name that appears at the destination while the data travels is not replaced: the move
// fails, both files stay as they were, and no temporary copy is left.
TEST(RenameAcrossFileSystems, ANameTakenMeanwhileIsNeverReplaced) {
    NEEDS_OTHER_FILE_SYSTEM();
    HostTree here;
    HostTree there(other_file_system);
    here.file("moved.txt", "travelling data");
    there.file("moved.txt", "got there first");
    std::string temporary;
    EXPECT_EQ(
        files::move_across_file_systems(here.at("moved.txt"), there.at("moved.txt"), temporary),
        EEXIST);
    EXPECT_EQ(here.read("moved.txt"), "travelling data");
    EXPECT_EQ(there.read("moved.txt"), "got there first");
    EXPECT_EQ(there.names(), (std::vector<std::string>{"moved.txt"}));
}

}  // namespace
}  // namespace files_test
