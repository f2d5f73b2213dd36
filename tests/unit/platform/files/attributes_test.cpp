// DOS attributes on the host: read-only is the owner's write permission or the stored bit, hidden
// a leading dot or the stored bit; the bits live in user.DOSATTRIB in the text form or in
// Samba's binary form, which changes keep; and the DOS rules for read-only files hold whoever
// runs the program, root too.
#include "platform/files/entries/attributes.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "host_tree.h"
#include "support/checked_user.h"

namespace files_test {
namespace {

constexpr uint8_t R = files::read_only, H = files::hidden, S = files::system;
constexpr uint8_t D = files::directory, A = files::archive;

// Bytes written as hex digits, two to a byte.
std::string bytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

bool parse(const std::string& value, files::StoredValue& stored) {
    return files::parse_dos_attrib(reinterpret_cast<const uint8_t*>(value.data()), value.size(),
                                   stored);
}

// What Samba 4.17 stores for a file it gives the attribute word (one byte of it here).
std::string samba_form(uint8_t word) {
    std::string form = bytes("00000500050000001100000000000000672edb233b93dd01");
    form[12] = static_cast<char>(word);
    return form;
}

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
    tree.file("samba.txt");
    tree.store_attributes("samba.txt", samba_form(R));  // read-only by the stored bit alone
    tree.dir("locked.dir");
    tree.store_attributes("locked.dir", "0x11");
    tree.dir("shut.dir");
    chmod(tree.at("shut.dir").c_str(), 0555);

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
    EXPECT_EQ(attributes_of("C:\\SAMBA.TXT"), R);
    EXPECT_EQ(attributes_of("C:\\LOCKED.DIR"), R | D);
    EXPECT_EQ(attributes_of("C:\\SHUT.DIR"), D);  // a directory's mode says nothing
}

TEST(StoredForms, BothFormsAreReadByteForByte) {
    struct FormCase {
        std::string value;
        files::StoredForm form;
        uint32_t attributes;
    };
    const FormCase cases[] = {
        {"0x22", files::StoredForm::text, 0x22},
        {"0x26", files::StoredForm::text, 0x26},
        {"0x21", files::StoredForm::text, 0x21},
        {"0x00000022", files::StoredForm::text, 0x22},
        // What Samba 4.17 stores after setmode +r, +h and +s: the word, then a creation time.
        {bytes("00000500050000001100000001000000672edb233b93dd01"), files::StoredForm::binary,
         0x01},
        {bytes("00000500050000001100000002000000672edb233b93dd01"), files::StoredForm::binary,
         0x02},
        {bytes("000005000500000011000000040000009e2b4f543b93dd01"), files::StoredForm::binary,
         0x04},
        // A hex head, which Samba does not read: the word counts.
        {std::string("0x24\0", 5) + bytes("000300030000000000000021000000"),
         files::StoredForm::binary, 0x21},
        {bytes("000001000100000021000000"), files::StoredForm::binary, 0x21},
    };
    for (const FormCase& c : cases) {
        files::StoredValue value;
        ASSERT_TRUE(parse(c.value, value)) << c.value;
        EXPECT_EQ(value.form, c.form) << c.value;
        EXPECT_EQ(value.attributes, c.attributes) << c.value;
    }
    files::StoredValue value;
    EXPECT_FALSE(parse("junk", value));
    EXPECT_FALSE(parse(bytes("00000900090000001100000001000000"), value));  // unknown version
    EXPECT_FALSE(parse(bytes("0000050005000000"), value));                  // cut before the word
}

TEST(StoredForms, WritingKeepsTheFormTheEntryHolds) {
    struct WriteCase {
        std::string old;  // empty: nothing stored
        uint32_t attributes;
        std::string stored;
        std::string other_spelling;
    };
    const WriteCase cases[] = {
        {"", 0x20, "0x20", "0x00000020"},
        {"0x22", 0x23, "0x23", "0x00000023"},
        {"0x00000022", 0x20, "0x20", "0x00000020"},
        // Samba's form: only the word changes; the flags and the creation time stay.
        {bytes("00000500050000001100000001000000672edb233b93dd01"), 0x03,
         bytes("00000500050000001100000003000000672edb233b93dd01"),
         bytes("30783300050005001100000003000000672edb233b93dd01")},
        // A hex head is rewritten, and what follows it realigned when its length changes.
        {bytes("30783400030003000100000004000000aabb"), 0x24,
         bytes("307832340000030003000000010000002400000"
               "0aabb"),
         bytes("0000030003000000010000002400000"
               "0aabb")},
    };
    for (const WriteCase& c : cases) {
        files::StoredValue old;
        if (!c.old.empty()) {
            ASSERT_TRUE(parse(c.old, old));
        }
        EXPECT_EQ(files::value_with(old, c.attributes), c.stored);
        EXPECT_EQ(files::other_spelling(old, c.attributes), c.other_spelling);
        files::StoredValue again;
        ASSERT_TRUE(parse(files::other_spelling(old, c.attributes), again));
        EXPECT_EQ(again.attributes, c.attributes);
    }
}

TEST(StoredForms, AnyValueAnotherProgramStoredIsReadAndRewrittenSafely) {
    std::mt19937 random(14);
    const std::string heads[] = {"", "0x", std::string("\0\0\5\0\5\0\0\0", 8),
                                 std::string("0x24\0\0\1\0\1\0", 10)};
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string value = heads[random() % 4];
        for (size_t n = random() % 40; n > 0; --n) value.push_back(static_cast<char>(random()));
        files::StoredValue old;
        if (!parse(value, old)) continue;
        ++parsed;
        EXPECT_EQ(old.bytes, value);
        uint32_t word = random() & 0x1FF;
        for (const std::string& rewritten :
             {files::value_with(old, word), files::other_spelling(old, word)}) {
            files::StoredValue again;
            ASSERT_TRUE(parse(rewritten, again)) << testing::PrintToString(value);
            EXPECT_EQ(again.attributes, word) << testing::PrintToString(value);
            EXPECT_EQ(again.form == files::StoredForm::binary,
                      old.form == files::StoredForm::binary);
        }
    }
    EXPECT_GT(parsed, 5000);  // the rounds reach both readers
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

TEST_F(Attributes, ChangesKeepEveryBitAndFieldSambaStored) {
    struct ChangeCase {
        std::string stored;  // empty: nothing stored
        mode_t mode;
        uint8_t set;
        std::string now_stored;
        mode_t now_mode;
        uint8_t shown;
    };
    const ChangeCase cases[] = {
        {samba_form(R), 0644, R | H, samba_form(R | H), 0644, R | H},  // hide
        {samba_form(R), 0644, 0, samba_form(0), 0644, 0},              // unprotect
        {samba_form(H), 0644, R | H, samba_form(R | H), 0444, R | H},  // protect
        {samba_form(R | A), 0444, A, samba_form(A), 0644, A},
        {"", 0644, R | A, "0x21", 0444, R | A},
        {"", 0444, R | A, "0x21", 0444, R | A},  // read-only by the mode: protect stores it
        {"", 0444, A, "0x20", 0644, A},
        {"0x21", 0444, A, "0x20", 0644, A},
        {"0x21", 0644, R | S | A, "0x25", 0644, R | S | A},  // read-only already: mode kept
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored) + " set " + std::to_string(c.set));
        tree.file("entry.txt", "data");
        if (!c.stored.empty()) tree.store_attributes("entry.txt", c.stored);
        chmod(tree.at("entry.txt").c_str(), c.mode);
        ASSERT_EQ(disk.set_attributes("C:\\ENTRY.TXT", c.set), files::ok);
        EXPECT_EQ(tree.stored_attributes("entry.txt"), c.now_stored);
        EXPECT_EQ(tree.mode("entry.txt"), c.now_mode);
        EXPECT_EQ(attributes_of("C:\\ENTRY.TXT"), c.shown);
        chmod(tree.at("entry.txt").c_str(), 0644);
        ASSERT_EQ(unlink(tree.at("entry.txt").c_str()), 0);
    }
}

TEST_F(Attributes, ProtectedDirectoryKeepsItsMode) {
    tree.dir("docs");
    chmod(tree.at("docs").c_str(), 0755);
    ASSERT_EQ(disk.set_attributes("C:\\DOCS", R), files::ok);
    EXPECT_EQ(tree.stored_attributes("docs"), "0x11");
    EXPECT_EQ(tree.mode("docs"), 0755u);
    EXPECT_EQ(attributes_of("C:\\DOCS"), R | D);
    int handle = -1;
    ASSERT_EQ(disk.create("C:\\DOCS\\NEW.TXT", 0, handle), files::ok);
    disk.close(handle);
    ASSERT_EQ(disk.set_attributes("C:\\DOCS", 0), files::ok);
    EXPECT_EQ(tree.stored_attributes("docs"), "0x10");
    EXPECT_EQ(attributes_of("C:\\DOCS"), D);
}

TEST_F(Attributes, UnhidingADotNameFails) {
    tree.file(".profile");
    EXPECT_EQ(disk.set_attributes("C:\\PROFIL~1", A), files::access_denied);
    EXPECT_EQ(tree.stored_attributes(".profile"), "");
    EXPECT_EQ(attributes_of("C:\\PROFIL~1"), H | A);
    ASSERT_EQ(disk.set_attributes("C:\\PROFIL~1", H | R | A), files::ok);
    EXPECT_EQ(attributes_of("C:\\PROFIL~1"), H | R | A);
}

TEST_F(Attributes, CreatedAndWrittenFilesStoreArchive) {
    auto write_to = [&](const std::string& dos, bool writes) {
        int handle = -1;
        ASSERT_EQ(disk.open(dos, writes ? 1 : 0, handle), files::ok) << dos;
        uint8_t byte = 'x';
        uint16_t done = 0;
        files::Error error =
            writes ? disk.write(handle, &byte, 1, done) : disk.read(handle, &byte, 1, done);
        EXPECT_EQ(error, files::ok) << dos;
        disk.close(handle);
    };
    int handle = -1;
    ASSERT_EQ(disk.create("C:\\NEW.TXT", 0, handle), files::ok);
    disk.close(handle);
    ASSERT_EQ(disk.create("C:\\SECRET.TXT", H | R, handle), files::ok);
    disk.close(handle);
    tree.file("backed.txt", "old");
    tree.store_attributes("backed.txt", samba_form(0));  // backed up on the Samba side
    tree.file("plain.txt", "old");
    tree.file("kept.txt", "old");
    tree.store_attributes("kept.txt", samba_form(0));
    write_to("C:\\BACKED.TXT", true);
    write_to("C:\\PLAIN.TXT", true);
    write_to("C:\\KEPT.TXT", false);

    EXPECT_EQ(tree.stored_attributes("new.txt"), "0x20");
    EXPECT_EQ(tree.stored_attributes("secret.txt"), "0x23");
    EXPECT_EQ(tree.mode("secret.txt") & 0222, 0u);
    EXPECT_EQ(tree.stored_attributes("backed.txt"), samba_form(A));
    EXPECT_EQ(tree.stored_attributes("plain.txt"), "0x20");
    EXPECT_EQ(tree.stored_attributes("kept.txt"), samba_form(0));
    EXPECT_EQ(attributes_of("C:\\KEPT.TXT"), 0);

    // Cleared right after the write, in the same clock tick, Samba's form holds it clear.
    ASSERT_EQ(disk.set_attributes("C:\\BACKED.TXT", 0), files::ok);
    EXPECT_EQ(tree.stored_attributes("backed.txt"), samba_form(0));
    EXPECT_EQ(attributes_of("C:\\BACKED.TXT"), 0);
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

TEST_F(Attributes, ReadOnlyIsEnforcedWhereTheHostWouldAllowIt) {
    // As root the host would let every one of these through; as another user it would still
    // delete or rename onto the protected files and write the one protected over the share.
    tree.file("keep.txt", "precious");
    tree.file("samba.txt", "precious");
    tree.store_attributes("samba.txt", samba_form(R | A));  // made read-only over the share
    tree.file("other.txt", "other");
    ASSERT_EQ(disk.set_attributes("C:\\KEEP.TXT", R | A), files::ok);
    EXPECT_EQ(tree.mode("keep.txt") & 0222, 0u);

    for (const std::string name : {"keep.txt", "samba.txt"}) {
        std::string dos = "C:\\" + name;
        int handle = -1;
        EXPECT_EQ(disk.open(dos, 1, handle), files::access_denied) << dos;
        EXPECT_EQ(disk.open(dos, 2, handle), files::access_denied) << dos;
        EXPECT_EQ(disk.create(dos, 0, handle), files::access_denied) << dos;
        EXPECT_EQ(disk.delete_file(dos), files::access_denied) << dos;
        EXPECT_EQ(disk.rename("C:\\OTHER.TXT", dos), files::access_denied) << dos;
        EXPECT_EQ(tree.read(name), "precious");
        EXPECT_EQ(tree.read("other.txt"), "other");

        ASSERT_EQ(disk.open(dos, 0, handle), files::ok);  // reading is fine
        disk.close(handle);
        ASSERT_EQ(disk.set_attributes(dos, A), files::ok);
        EXPECT_NE(tree.mode(name) & S_IWUSR, 0u);
        EXPECT_EQ(disk.delete_file(dos), files::ok);
        EXPECT_FALSE(tree.exists(name));
    }
}

TEST_F(Attributes, OwnerWithoutWritePermissionStillStoresAttributes) {
    // Linux refuses a user attribute on a file its owner cannot write; run as that owner.
    support::CheckedUser owner = support::checked_user();
    if (!owner.missing.empty())
        GTEST_SKIP() << "needs an owner the permissions apply to: " << owner.missing;
    chmod(tree.path().c_str(), 0777);
    tree.file("mine.txt", "x");
    ASSERT_EQ(chown(tree.at("mine.txt").c_str(), owner.uid, owner.gid), 0);
    chmod(tree.at("mine.txt").c_str(), 0444);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!support::become(owner)) _exit(2);
        int result = disk.set_attributes("C:\\MINE.TXT", R | H | A) == files::ok ? 0 : 1;
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(tree.stored_attributes("mine.txt"), "0x23");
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
