// Critical errors: a drive whose root is missing is not ready, a write on a read-only drive is
// write protected; the handler in vector 24h hears the drive and the code, and its answer
// decides what the call does.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "host_tree.h"
#include "platform/pc/pc.h"

namespace files_test {
namespace {

// What the test handler heard and how it answers; handlers are plain functions.
struct HandlerScript {
    // One entry for each call of the handler, so the size counts the errors raised. The low byte
    // is the drive, 0 for A:, and a clear top bit means a disk error.
    std::vector<uint16_t> ax;
    std::vector<uint16_t> di;
    uint8_t answer = pc::fail_call;
    std::string make_on_retry;     // a directory the handler creates before answering
    std::string remount_writable;  // a read-only mount the handler makes writable
    int aborts = 0;
};
// Global because a plain function has no fixture to reach. The fixtures start from a fresh one,
// and tests that count errors per round assign a new one at the start of the round.
HandlerScript script;

// Records what it heard, then changes the host, then answers. The change has to come before the
// answer, so that a retry already meets the repaired disk.
uint8_t test_handler(uint16_t ax, uint16_t di) {
    script.ax.push_back(ax);
    script.di.push_back(di);
    if (!script.make_on_retry.empty()) mkdir(script.make_on_retry.c_str(), 0755);
    if (!script.remount_writable.empty()) {
        // A remount without MS_RDONLY drops the read-only flag and keeps the files already on the
        // mount.
        mount("tmpfs", script.remount_writable.c_str(), "tmpfs", MS_REMOUNT, "size=1m");
    }
    return script.answer;
}

// Unlike a real abort this returns, so the interrupted disk call goes on to give its error to the
// test.
void count_abort() {
    ++script.aborts;
}

class CriticalErrors : public ::testing::Test {
  protected:
    // Drive A: points at a directory that is not made here, so it is not ready. B: is marked
    // read-only only by the configuration, its host directory staying writable, and it lies inside
    // the tree of C:, so the same files can be reached through both.
    CriticalErrors() {
        script = HandlerScript{};
        pc::reset(machine, 0, {});
        machine.vectors[0x24] = test_handler;
        tree.dir("ro");
        std::string message;
        // Not an ASSERT, which returns from the function and so cannot be used in a constructor.
        EXPECT_TRUE(disk.configure(
            "A=" + tree.at("floppy") + ";B=" + tree.at("ro") + ",ro;C=" + tree.path(), tree.path(),
            message))
            << message;
        disk.attach(&machine);
        disk.set_abort_hook(count_abort);
    }
    // Members are destroyed in reverse order: disk goes first, while the machine it was given a
    // pointer to and the host tree still exist.
    HostTree tree;
    pc::Pc machine;
    files::Files disk;
};

TEST_F(CriticalErrors, NotReadyDriveWorksOnceItsRootAppearsOnRetry) {
    script.answer = pc::retry;
    script.make_on_retry = tree.at("floppy");
    uint8_t buffer[files::find_buffer_size] = {};
    EXPECT_EQ(disk.find_first("A:\\*.*", 0x16, buffer), files::no_more_files);  // empty, but read
    // One call only: the first attempt failed, the handler made the directory, and the second
    // attempt found it there and empty.
    ASSERT_EQ(script.ax.size(), 1u);
    EXPECT_EQ(script.ax[0] & 0xFF, 0);    // drive A:
    EXPECT_EQ(script.ax[0] & 0x8000, 0);  // a disk error
    EXPECT_EQ(script.di[0], 2);           // drive not ready
    int handle = -1;
    EXPECT_EQ(disk.create("A:\\NEW.TXT", 0, handle), files::ok);
    disk.close(handle);
    EXPECT_TRUE(tree.exists("floppy/new.txt"));
    // Still the one error from the search: with its root in place, the drive took the new file
    // without asking.
    EXPECT_EQ(script.ax.size(), 1u);
}

TEST_F(CriticalErrors, FailIgnoreAndAbortMakeTheCallFail) {
    struct Answer {
        uint8_t action;
        int aborts;
    };
    for (Answer answer :
         {Answer{pc::fail_call, 0}, Answer{pc::ignore_error, 0}, Answer{pc::abort_program, 1}}) {
        // Cleared for each answer, so the counts below belong to this round alone.
        script = HandlerScript{};
        script.answer = answer.action;
        files::DiskSpace space;
        // Drives count from 1 in this call, so 1 is A:, which the handler hears as 0.
        EXPECT_FALSE(disk.disk_free_space(1, space));
        uint16_t attributes = 0;
        EXPECT_EQ(disk.get_attributes("A:\\X", attributes), files::drive_not_ready);
        EXPECT_EQ(disk.change_directory("A:\\"), files::drive_not_ready);
        // Three calls raise one error each. With abort the hook therefore runs 3 * 1 = 3 times,
        // with fail and ignore 3 * 0 = 0 times, and the calls fail alike in all three rounds.
        EXPECT_EQ(script.ax.size(), 3u);
        EXPECT_EQ(script.aborts, 3 * answer.aborts);
    }
}

TEST_F(CriticalErrors, WritesOnAReadOnlyDriveAreWriteProtected) {
    tree.file("ro/old.txt", "old");
    tree.dir("ro/dir");
    int handle = -1;
    EXPECT_EQ(disk.create("B:\\NEW.TXT", 0, handle), files::write_protect_error);
    // Mode 1 asks for writing, so the open itself is refused, before any write; mode 0 further
    // down is let through.
    EXPECT_EQ(disk.open("B:\\OLD.TXT", 1, handle), files::write_protect_error);
    EXPECT_EQ(disk.delete_file("B:\\OLD.TXT"), files::write_protect_error);
    EXPECT_EQ(disk.rename("B:\\OLD.TXT", "B:\\NEW.TXT"), files::write_protect_error);
    EXPECT_EQ(disk.create_directory("B:\\MADE"), files::write_protect_error);
    EXPECT_EQ(disk.remove_directory("B:\\DIR"), files::write_protect_error);
    EXPECT_EQ(disk.set_attributes("B:\\OLD.TXT", files::hidden), files::write_protect_error);
    // Seven refused calls, seven entries: each raises the error exactly once, so entry i belongs
    // to call i.
    ASSERT_EQ(script.di.size(), 7u);
    for (size_t i = 0; i < script.di.size(); ++i) {
        EXPECT_EQ(script.di[i], 0) << i;         // write protect
        EXPECT_EQ(script.ax[i] & 0xFF, 1) << i;  // drive B:
    }
    EXPECT_EQ(tree.names(), (std::vector<std::string>{"ro"}));
    EXPECT_EQ(tree.read("ro/old.txt"), "old");
    EXPECT_TRUE(tree.exists("ro/dir"));
    ASSERT_EQ(disk.open("B:\\OLD.TXT", 0, handle), files::ok);  // reading raises nothing
    disk.close(handle);
    EXPECT_EQ(script.di.size(), 7u);
}

// The tree of read-only B: (tree/ro) reached as C:\RO through the overlapping C:, through a
// directory link in C: and through a link to one of its files is as write protected as B:
// itself: the handler hears B: and write protect, and nothing changes. Reading is untouched,
// and so is the rest of C:.
TEST_F(CriticalErrors, AReadOnlyDriveIsWriteProtectedHoweverItIsReached) {
    tree.file("ro/old.txt", "old");
    tree.dir("ro/dir");
    tree.file("mine.txt", "mine");
    // The link target is an absolute host path, so C:\WAY leads to the same directory as C:\RO
    // under a name that does not show it.
    ASSERT_EQ(symlink(tree.at("ro").c_str(), tree.at("way").c_str()), 0);
    ASSERT_EQ(symlink(tree.at("ro/old.txt").c_str(), tree.at("old.txt").c_str()), 0);
    for (const std::string road : {"C:\\RO\\", "C:\\WAY\\"}) {
        SCOPED_TRACE(road);
        script = HandlerScript{};
        int handle = -1;
        EXPECT_EQ(disk.create(road + "NEW.TXT", 0, handle), files::write_protect_error);
        EXPECT_EQ(disk.create(road + "OLD.TXT", 0, handle), files::write_protect_error);
        EXPECT_EQ(disk.open(road + "OLD.TXT", 2, handle), files::write_protect_error);
        EXPECT_EQ(disk.delete_file(road + "OLD.TXT"), files::write_protect_error);
        EXPECT_EQ(disk.rename(road + "OLD.TXT", road + "NEW.TXT"), files::write_protect_error);
        // The source lies on the writable part of C:; the destination alone is enough to refuse
        // the move.
        EXPECT_EQ(disk.rename("C:\\MINE.TXT", road + "MINE.TXT"), files::write_protect_error);
        EXPECT_EQ(disk.create_directory(road + "MADE"), files::write_protect_error);
        EXPECT_EQ(disk.remove_directory(road + "DIR"), files::write_protect_error);
        EXPECT_EQ(disk.set_attributes(road + "OLD.TXT", files::hidden), files::write_protect_error);
        // Nine calls and nine entries, so a rename with both names in the protected tree still
        // raises one error, not two.
        ASSERT_EQ(script.di.size(), 9u);
        for (size_t i = 0; i < script.di.size(); ++i) {
            EXPECT_EQ(script.di[i], 0) << i;         // write protect
            EXPECT_EQ(script.ax[i] & 0xFF, 1) << i;  // drive B:
        }
        ASSERT_EQ(disk.open(road + "OLD.TXT", 0, handle), files::ok);
        disk.close(handle);
    }
    int handle = -1;
    // Here the link is the file itself and its directory is writable, so the refusal depends on
    // where the link leads.
    EXPECT_EQ(disk.open("C:\\OLD.TXT", 1, handle), files::write_protect_error);
    EXPECT_EQ(disk.set_attributes("C:\\OLD.TXT", files::read_only), files::write_protect_error);
    EXPECT_EQ(tree.read("ro/old.txt"), "old");
    EXPECT_TRUE(tree.exists("ro/dir"));
    EXPECT_FALSE(tree.exists("ro/new.txt"));
    EXPECT_FALSE(tree.exists("ro/made"));
    EXPECT_FALSE(tree.exists("ro/mine.txt"));
    // The read-only attribute would have cleared the owner's write bit, 0200, on the link's
    // target.
    EXPECT_EQ(tree.mode("ro/old.txt") & 0200, 0200u);

    // Emptied so that the check at the end proves the writes outside the protected tree raised
    // nothing.
    script = HandlerScript{};
    ASSERT_EQ(disk.create("C:\\NEW.TXT", 0, handle), files::ok);
    disk.close(handle);
    EXPECT_EQ(disk.rename("C:\\MINE.TXT", "C:\\DIR.TXT"), files::ok);
    EXPECT_TRUE(script.di.empty());
}

TEST_F(CriticalErrors, WithoutAHandlerOrMachineTheCallFails) {
    // Stands for a program that installed no handler of its own; the error then ends as if it had
    // been answered with fail.
    machine.vectors[0x24] = pc::default_critical_handler;
    uint16_t attributes = 0;
    EXPECT_EQ(disk.get_attributes("A:\\X", attributes), files::drive_not_ready);
    disk.attach(nullptr);
    EXPECT_EQ(disk.get_attributes("A:\\X", attributes), files::drive_not_ready);
    EXPECT_TRUE(script.ax.empty());
}

// A read-only host file system under a drive, mounted for the test where the host allows it.
class ReadOnlyFileSystem : public ::testing::Test {
  protected:
    // Not a constructor, since GTEST_SKIP and ASSERT leave by returning. The order matters: the
    // file has to be written while the mount is writable, before the remount makes it read-only.
    void SetUp() override {
        script = HandlerScript{};
        tree.dir("disk");
        mount_point = tree.at("disk");
        if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=1m") != 0) {
            GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno)
                         << (geteuid() != 0 ? " (mounting needs root)" : "");
        }
        // Set as soon as the mount succeeds, so TearDown, which also runs after a skip or a failed
        // assertion here, unmounts exactly when there is something to unmount.
        mounted = true;
        tree.file("disk/old.txt", "old");
        ASSERT_EQ(mount("tmpfs", mount_point.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"),
                  0);
        pc::reset(machine, 0, {});
        machine.vectors[0x24] = test_handler;
        std::string message;
        // No ",ro" here: the configuration calls the drive writable, and the refusals come from
        // the host file system.
        ASSERT_TRUE(disk.configure("C=" + mount_point, mount_point, message)) << message;
        disk.attach(&machine);
    }
    void TearDown() override {
        // The members, disk among them, outlive TearDown. A lazy detach works even if a file on
        // the mount is still open, and it frees the directory before the tree is destroyed.
        if (mounted) umount2(mount_point.c_str(), MNT_DETACH);
    }
    HostTree tree;
    std::string mount_point;
    bool mounted = false;
    pc::Pc machine;
    files::Files disk;
};

TEST_F(ReadOnlyFileSystem, WritesRaiseWriteProtectUntilTheDiskTakesThem) {
    int handle = -1;
    EXPECT_EQ(disk.create("C:\\NEW.TXT", 0, handle), files::write_protect_error);
    EXPECT_EQ(disk.delete_file("C:\\OLD.TXT"), files::write_protect_error);
    EXPECT_EQ(disk.open("C:\\OLD.TXT", 2, handle), files::write_protect_error);
    ASSERT_EQ(script.di.size(), 3u);
    EXPECT_EQ(script.di[0], 0);
    EXPECT_EQ(script.ax[0] & 0xFF, 2);  // drive C:
    EXPECT_FALSE(tree.exists("disk/new.txt"));
    EXPECT_EQ(tree.read("disk/old.txt"), "old");

    // From here the handler makes the mount writable and asks for a retry, so the same create that
    // failed above succeeds within one call.
    script.answer = pc::retry;
    script.remount_writable = mount_point;
    ASSERT_EQ(disk.create("C:\\NEW.TXT", 0, handle), files::ok);
    disk.close(handle);
    EXPECT_TRUE(tree.exists("disk/new.txt"));
}

TEST_F(ReadOnlyFileSystem, AttributesThatChangeNothingAskNothing) {
    // The file already counts as archive, so nothing has to be written and the read-only disk is
    // not noticed. Adding hidden is a real change and raises the one error counted below.
    EXPECT_EQ(disk.set_attributes("C:\\OLD.TXT", files::archive), files::ok);
    EXPECT_TRUE(script.di.empty());
    EXPECT_EQ(disk.set_attributes("C:\\OLD.TXT", files::hidden | files::archive),
              files::write_protect_error);
    EXPECT_EQ(script.di.size(), 1u);
}

}  // namespace
}  // namespace files_test
