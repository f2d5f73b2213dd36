// DOS attributes agree with a real Samba server sharing the same directory: what smbclient sets
// over the share, trelm reads; what trelm stores, Samba shows; and a change on one side keeps the
// bits and fields the other side stored. Needs root and Samba; skips with the reason otherwise.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <string>

#include "host_tree.h"
#include "platform/files/files.h"
#include "samba_peer.h"
#include "support/temp_dir.h"

namespace files_test {
namespace {

constexpr uint8_t R = files::read_only, H = files::hidden, S = files::system;
constexpr uint8_t D = files::directory, A = files::archive;
constexpr uint32_t samba_plain = 0x80;  // what Samba reports for an entry without attributes

// The head of the binary form Samba 4.17 stores: an empty hex string, version and level 5, and
// the valid-field flags (attribute and creation time); the attribute word follows at offset 12.
const std::string samba_head("\0\0\5\0\5\0\0\0\x11\0\0\0", 12);
constexpr size_t samba_word_at = 12;

std::string dos_name(const std::string& name) {
    std::string dos = "C:\\";
    for (char c : name) dos += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return dos;
}

class SambaShare : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!peer.running()) GTEST_SKIP() << peer.reason();
    }
    uint16_t trelm_shows(const std::string& name) {
        uint16_t attributes = 0xFFFF;
        EXPECT_EQ(disk.get_attributes(dos_name(name), attributes), files::ok) << name;
        return attributes;
    }
    // Samba's attribute word as DOS bits (a plain entry has none).
    uint16_t samba_shows(const std::string& name) {
        uint32_t word = peer.attributes(name);
        if (word == ~uint32_t{0}) return 0xFFFF;
        return static_cast<uint16_t>(word == samba_plain ? 0 : word);
    }
    void samba(const std::string& commands) {
        std::string output;
        EXPECT_TRUE(peer.client(commands, output)) << commands << ": " << output;
    }
    void set(const std::string& name, uint16_t attributes) {
        ASSERT_EQ(disk.set_attributes(dos_name(name), attributes), files::ok) << name;
    }
    // Samba's binary form with a changed attribute word is still Samba's form, every other byte
    // (the creation time among them) as it was.
    void expect_word_changed_in_place(const std::string& before, const std::string& after,
                                      uint8_t word) {
        ASSERT_EQ(before.substr(0, samba_head.size()), samba_head) << "not Samba's form";
        ASSERT_EQ(after.size(), before.size());
        std::string expected = before;
        expected.replace(samba_word_at, 4, std::string("\0\0\0\0", 4));
        expected[samba_word_at] = static_cast<char>(word);
        EXPECT_EQ(after, expected);
    }

    support::TempDir scratch;
    HostTree tree{scratch.path()};
    SambaPeer peer{scratch.path(), tree.path()};
    Disk machine{tree};
    files::Files& disk = machine.disk;
};

TEST_F(SambaShare, WhatSambaSetsTrelmReads) {
    struct Row {
        std::string name;
        std::string setmode;
        uint16_t shown;  // by both sides afterwards
    };
    const Row rows[] = {
        {"hidden.txt", "+h", H | A},
        {"system.txt", "+s", S | A},
        {"backed.txt", "-a", 0},
        {"readonly.txt", "+r", R | A},  // the stored bit alone, the mode unchanged
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + " " + row.setmode);
        tree.file(row.name, "data");
        set(row.name, A);
        ASSERT_EQ(samba_shows(row.name), A);
        mode_t mode = tree.mode(row.name);
        samba("setmode " + row.name + " " + row.setmode);
        EXPECT_EQ(tree.stored_attributes(row.name).substr(0, samba_head.size()), samba_head);
        EXPECT_EQ(trelm_shows(row.name), row.shown);
        EXPECT_EQ(samba_shows(row.name), row.shown);
        EXPECT_EQ(tree.mode(row.name), mode);
    }
    tree.dir("docs");
    samba("setmode docs +r");
    EXPECT_EQ(trelm_shows("docs"), R | D);
    EXPECT_EQ(tree.mode("docs") & S_IWUSR, S_IWUSR);
}

TEST_F(SambaShare, WhatTrelmSetsSambaShows) {
    struct Row {
        std::string name;
        mode_t mode;  // before the change
        uint16_t set;
        std::string stored;
        uint16_t shown;       // by both sides afterwards
        std::string letters;  // in Samba's listing
    };
    const Row rows[] = {
        {"hidden.txt", 0644, H | A, "0x22", H | A, "AH"},
        {"system.txt", 0644, H | S | A, "0x26", H | S | A, "AHS"},
        {"protect.txt", 0644, R | A, "0x21", R | A, "AR"},
        // Cleared write bits alone are lost on Samba, which takes read-only from the stored
        // bit alone; protecting the entry again stores that bit.
        {"locked.txt", 0444, R | A, "0x21", R | A, "AR"},
        {"plain.txt", 0644, A, "0x20", A, "A"},
        {"open.txt", 0444, A, "0x20", A, "A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tree.file(row.name, "data");
        chmod(tree.at(row.name).c_str(), row.mode);
        set(row.name, row.set);
        EXPECT_EQ(tree.stored_attributes(row.name), row.stored);
        EXPECT_EQ(trelm_shows(row.name), row.shown);
        EXPECT_EQ(samba_shows(row.name), row.shown);
        EXPECT_EQ(peer.letters(row.name), row.letters);
        EXPECT_EQ((tree.mode(row.name) & S_IWUSR) == 0, (row.shown & R) != 0);
    }
    tree.dir("docs");
    chmod(tree.at("docs").c_str(), 0755);
    set("docs", R);
    EXPECT_EQ(samba_shows("docs"), R | D);
    EXPECT_EQ(peer.letters("docs"), "DR");
    EXPECT_EQ(tree.mode("docs"), 0755u);
    set("docs", 0);
    EXPECT_EQ(samba_shows("docs"), D);
}

TEST_F(SambaShare, TrelmKeepsWhatSambaStored) {
    // Samba protects a file, trelm hides it: Samba still shows it read-only, created as before.
    tree.file("report.txt", "data");
    set("report.txt", A);
    samba("setmode report.txt +r");
    std::string before = tree.stored_attributes("report.txt");
    std::string created = peer.creation_time("report.txt");
    ASSERT_EQ(trelm_shows("report.txt"), R | A);
    set("report.txt", R | H | A);
    expect_word_changed_in_place(before, tree.stored_attributes("report.txt"), R | H | A);
    EXPECT_EQ(samba_shows("report.txt"), R | H | A);
    EXPECT_EQ(peer.creation_time("report.txt"), created);
    EXPECT_EQ(tree.mode("report.txt") & S_IWUSR, S_IWUSR);

    // trelm unprotects it: both bits of read-only go, the rest stays.
    before = tree.stored_attributes("report.txt");
    set("report.txt", H | A);
    expect_word_changed_in_place(before, tree.stored_attributes("report.txt"), H | A);
    EXPECT_EQ(samba_shows("report.txt"), H | A);
    EXPECT_EQ(trelm_shows("report.txt"), H | A);
}

TEST_F(SambaShare, FilesTrelmCreatesOrWritesShowArchive) {
    int handle = -1;
    ASSERT_EQ(disk.create("C:\\NEW.TXT", 0, handle), files::ok);
    uint16_t done = 0;
    ASSERT_EQ(disk.write(handle, reinterpret_cast<const uint8_t*>("new"), 3, done), files::ok);
    disk.close(handle);
    EXPECT_EQ(tree.stored_attributes("new.txt"), "0x20");
    EXPECT_EQ(samba_shows("new.txt"), A);
    EXPECT_EQ(trelm_shows("new.txt"), A);

    // Backed up on the Samba side, written again by trelm: archive is back on both sides.
    samba("setmode new.txt -a");
    std::string before = tree.stored_attributes("new.txt");
    ASSERT_EQ(trelm_shows("new.txt"), 0);
    ASSERT_EQ(disk.open("C:\\NEW.TXT", 1, handle), files::ok);
    ASSERT_EQ(disk.write(handle, reinterpret_cast<const uint8_t*>("again"), 5, done), files::ok);
    disk.close(handle);
    expect_word_changed_in_place(before, tree.stored_attributes("new.txt"), A);
    EXPECT_EQ(samba_shows("new.txt"), A);

    // Backed up by trelm: cleared in Samba's form.
    before = tree.stored_attributes("new.txt");
    set("new.txt", 0);
    expect_word_changed_in_place(before, tree.stored_attributes("new.txt"), 0);
    EXPECT_EQ(samba_shows("new.txt"), 0);
    EXPECT_EQ(trelm_shows("new.txt"), 0);
}

}  // namespace
}  // namespace files_test
