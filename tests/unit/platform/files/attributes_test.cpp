// DOS attributes on the host: read-only is the owner's write permission, hidden a leading dot
// or the stored bit, hidden, system and archive live in user.DOSATTRIB; and the DOS rules for
// read-only files hold even for root.
#include "platform/files/attributes.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "host_tree.h"

namespace files_test {
namespace {

constexpr uint8_t R = files::read_only, H = files::hidden, S = files::system;
constexpr uint8_t D = files::directory, A = files::archive;

class Attributes : public ::testing::Test {
  protected:
    uint16_t attributes_of(const std::string& dos) {
        uint16_t attributes = 0xFFFF;
        EXPECT_EQ(disk.get_attributes(dos, attributes), files::ok) << dos;
        return attributes;
    }
    HostTree tree;
    Disk machine{tree};
    files::Files& disk = machine.disk;
};

TEST_F(Attributes, HostEntriesMapToDosBits) {
    tree.file("plain.txt");
    tree.file(".profile");
    tree.file("locked.txt");
    chmod(tree.at("locked.txt").c_str(), 0444);
    tree.dir("folder");
    tree.file("stored.txt");
    tree.store_attributes("stored.txt", "0x22");  // stored after the data: archive as stored
    tree.file("system.sys");
    tree.store_attributes("system.sys", "0x4");
    tree.dir("hidden.dir");
    tree.store_attributes("hidden.dir", "0x12");
    ASSERT_EQ(mkfifo(tree.at("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("nowhere", tree.at("dangling").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", tree.at("device").c_str()), 0);

    EXPECT_EQ(attributes_of("C:\\PLAIN.TXT"), A);
    EXPECT_EQ(attributes_of("C:\\PROFIL~1"), H | A);
    EXPECT_EQ(attributes_of("C:\\LOCKED.TXT"), R | A);
    EXPECT_EQ(attributes_of("C:\\FOLDER"), D);
    EXPECT_EQ(attributes_of("C:\\STORED.TXT"), H | A);
    EXPECT_EQ(attributes_of("C:\\SYSTEM.SYS"), S);
    EXPECT_EQ(attributes_of("C:\\HIDDEN.DIR"), H | D);
    EXPECT_EQ(attributes_of("C:\\PIPE"), S);
    EXPECT_EQ(attributes_of("C:\\DANGLING"), S);
    EXPECT_EQ(attributes_of("C:\\DEVICE"), S);
}

TEST_F(Attributes, BinaryFormsOfTheStoredAttributeAreRead) {
    struct BinaryCase {
        std::string value;
        uint32_t attributes;
    };
    // An empty hex string, version and level, padding, then the version's record.
    const std::string version3("\0\0\3\0\3\0\0\0\x0f\0\0\0\x26\0\0\0", 16);
    const std::string version1("\0\0\1\0\1\0\0\0\x21\0\0\0", 12);
    const BinaryCase cases[] = {
        {"0x22", 0x22},
        {std::string("0x24\0", 5) + std::string("\0\3\0\3\0\0\0\0\0\0\0\x24\0\0\0", 15), 0x24},
        {version3, 0x26},
        {version1, 0x21},
    };
    for (const BinaryCase& c : cases) {
        uint32_t attributes = 0;
        ASSERT_TRUE(files::parse_dos_attrib(reinterpret_cast<const uint8_t*>(c.value.data()),
                                            c.value.size(), attributes));
        EXPECT_EQ(attributes, c.attributes);
    }
    uint32_t attributes = 0;
    EXPECT_FALSE(files::parse_dos_attrib(reinterpret_cast<const uint8_t*>("junk"), 4, attributes));
}

TEST_F(Attributes, SettingHiddenSystemAndArchiveStoresAHexString) {
    tree.file("report.txt", "data");
    ASSERT_EQ(disk.set_attributes("C:\\REPORT.TXT", H | S | A), files::ok);
    EXPECT_EQ(tree.stored_attributes("report.txt"), "0x26");
    EXPECT_EQ(attributes_of("C:\\REPORT.TXT"), H | S | A);
    ASSERT_EQ(disk.set_attributes("C:\\REPORT.TXT", 0), files::ok);
    EXPECT_EQ(attributes_of("C:\\REPORT.TXT"), 0);
    EXPECT_EQ(tree.read("report.txt"), "data");
}

TEST_F(Attributes, ArchiveComesBackWhenTheDataChanges) {
    tree.file("backed.txt", "old");
    ASSERT_EQ(disk.set_attributes("C:\\BACKED.TXT", 0), files::ok);
    ASSERT_EQ(attributes_of("C:\\BACKED.TXT"), 0);
    // Protecting the file changes its change time but not its data: archive stays clear.
    ASSERT_EQ(disk.set_attributes("C:\\BACKED.TXT", R), files::ok);
    EXPECT_EQ(attributes_of("C:\\BACKED.TXT"), R);
    ASSERT_EQ(disk.set_attributes("C:\\BACKED.TXT", 0), files::ok);
    int handle = -1;
    ASSERT_EQ(disk.open("C:\\BACKED.TXT", 1, handle), files::ok);
    uint16_t done = 0;
    ASSERT_EQ(disk.write(handle, reinterpret_cast<const uint8_t*>("new"), 3, done), files::ok);
    disk.close(handle);
    EXPECT_EQ(attributes_of("C:\\BACKED.TXT"), A);
    // Cleared again right after the write, in the same clock tick, it stays clear.
    ASSERT_EQ(disk.set_attributes("C:\\BACKED.TXT", 0), files::ok);
    EXPECT_EQ(attributes_of("C:\\BACKED.TXT"), 0);
}

TEST_F(Attributes, ReadOnlyIsEnforcedEvenForRoot) {
    ASSERT_EQ(geteuid(), 0u) << "this test proves the rule where the host would not";
    tree.file("keep.txt", "precious");
    tree.file("other.txt", "other");
    ASSERT_EQ(disk.set_attributes("C:\\KEEP.TXT", R | A), files::ok);
    EXPECT_EQ(tree.mode("keep.txt") & 0222, 0u);

    int handle = -1;
    EXPECT_EQ(disk.open("C:\\KEEP.TXT", 1, handle), files::access_denied);
    EXPECT_EQ(disk.open("C:\\KEEP.TXT", 2, handle), files::access_denied);
    EXPECT_EQ(disk.create("C:\\KEEP.TXT", 0, handle), files::access_denied);
    EXPECT_EQ(disk.delete_file("C:\\KEEP.TXT"), files::access_denied);
    EXPECT_EQ(disk.rename("C:\\OTHER.TXT", "C:\\KEEP.TXT"), files::access_denied);
    EXPECT_EQ(tree.read("keep.txt"), "precious");
    EXPECT_EQ(tree.read("other.txt"), "other");

    ASSERT_EQ(disk.open("C:\\KEEP.TXT", 0, handle), files::ok);  // reading is fine
    disk.close(handle);
    ASSERT_EQ(disk.set_attributes("C:\\KEEP.TXT", A), files::ok);
    EXPECT_NE(tree.mode("keep.txt") & S_IWUSR, 0u);
    EXPECT_EQ(disk.delete_file("C:\\KEEP.TXT"), files::ok);
    EXPECT_FALSE(tree.exists("keep.txt"));
}

TEST_F(Attributes, OwnerWithoutWritePermissionStillStoresAttributes) {
    // Linux refuses a user attribute on a file its owner cannot write; run as that owner.
    const uid_t nobody = 65534;
    chmod(tree.path().c_str(), 0777);
    tree.file("mine.txt", "x");
    ASSERT_EQ(chown(tree.at("mine.txt").c_str(), nobody, nobody), 0);
    chmod(tree.at("mine.txt").c_str(), 0444);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
        int result = disk.set_attributes("C:\\MINE.TXT", R | H | A) == files::ok ? 0 : 1;
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(tree.stored_attributes("mine.txt"), "0x22");
    EXPECT_EQ(tree.mode("mine.txt"), 0444u);
}

TEST_F(Attributes, BitsThatCannotBeStoredMakeTheChangeFail) {
    ASSERT_EQ(mkfifo(tree.at("pipe").c_str(), 0644), 0);
    EXPECT_EQ(disk.set_attributes("C:\\PIPE", H | S), files::access_denied);
    EXPECT_EQ(disk.set_attributes("C:\\PIPE", S), files::ok);  // what it already shows
    EXPECT_EQ(disk.set_attributes("C:\\MISSING", 0), files::file_not_found);
}

}  // namespace
}  // namespace files_test
