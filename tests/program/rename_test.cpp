// Rename: the current entry under a typed name, on disk and in the window.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "program/host_features.h"
#include "support/screen_reading.h"
#include "support/test_machine.h"
#include "support/tree.h"

namespace {

using support::check;
using support::cursor_on;
using support::entry_attribute;
using support::entry_name;
using support::keys;
using support::message_line;
using support::TestMachine;
using support::waiting;

// trelm in C:\WORK, whose list reads ".", "..", OTHER (a directory), A.TXT, README.
TestMachine& work(TestMachine& m) {
    return support::make_tree(m, {{"WORK/OTHER/"}, {"WORK/A.TXT", "a"}, {"WORK/README", "r"}});
}

support::MachineOptions in_work() {
    return {.start_subdir = "WORK"};
}

TEST(Rename, APlainNameRenamesTheFileInTheWindowsDirectory) {
    TestMachine m(in_work());
    work(m);
    m.run({keys({"Down", "Down", "Down", "F9", "Up", "R"}),
           check([&] { EXPECT_EQ(message_line(m), "Enter new name for C:\\WORK\\A.TXT -"); }),
           keys({"b.txt", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/b.txt"));
               EXPECT_FALSE(m.dir.exists("WORK/A.TXT"));
               EXPECT_EQ(m.dir.read_file("WORK/b.txt"), "a");
               EXPECT_EQ(entry_name(m, 1, 3), "B        TXT");
               // Read again from the first entry, the mark gone.
               EXPECT_TRUE(cursor_on(m, 1, 0));
               EXPECT_EQ(entry_attribute(m, 1, 3), 0x17);
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

TEST(Rename, AFileWithoutExtensionAndADirectoryElsewhere) {
    TestMachine m(in_work());
    work(m);
    m.run({keys({"End", "R"}), check([&] {
               // The old name carries a dot before its empty extension.
               EXPECT_EQ(message_line(m), "Enter new name for C:\\WORK\\README. -");
           }),
           keys({"\\work\\other\\read.me", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/OTHER/read.me"));
               EXPECT_EQ(entry_name(m, 1, 3), "A        TXT");
               EXPECT_EQ(entry_name(m, 1, 4), "            ");
           }),
           keys({"Q"})});
}

TEST(Rename, ADirectoryTakesItsNewName) {
    TestMachine m(in_work());
    work(m);
    m.dir.write_file("WORK/OTHER/KEPT.TXT", "k");
    m.run({keys({"Down", "Down", "R", "archive", "Enter"}), check([&] {
               EXPECT_EQ(m.dir.read_file("WORK/archive/KEPT.TXT"), "k");
               EXPECT_FALSE(m.dir.exists("WORK/OTHER"));
               EXPECT_EQ(entry_name(m, 1, 2), "ARCHIVE     ");
           }),
           keys({"Q"})});
}

TEST(Rename, RefusedRenamesSayWhyAndLeaveTheWindow) {
    struct Case {
        std::vector<std::string> to_entry;
        const char* typed;
    };
    const Case cases[] = {
        {{"Down", "Down", "Down"}, "readme"},  // a name that exists
        {{"Down"}, "up"},                      // ".."
        {{"End"}, "q:\\x"},                    // an unknown drive
        {{"End"}, "nowhere\\x"},               // a directory that does not exist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestMachine m(in_work());
        work(m);
        support::Script to_entry;
        for (const std::string& key : c.to_entry) to_entry = {to_entry, keys({key})};
        m.run({to_entry, keys({"R", c.typed, "Enter"}), check([&] {
                   EXPECT_EQ(message_line(m), waiting("File already exists or invalid path"));
               }),
               keys({"x"}), check([&] {
                   EXPECT_TRUE(m.dir.exists("WORK/A.TXT"));
                   EXPECT_TRUE(m.dir.exists("WORK/README"));
                   EXPECT_EQ(entry_name(m, 1, 4), "README      ");
               }),
               // DOS's drive and directory are still the window's.
               keys({"F10", "sub", "Enter"}), check([&] { EXPECT_TRUE(m.dir.exists("WORK/sub")); }),
               keys({"Q"})});
    }
}

TEST(Rename, ANameOnAnotherDriveIsRefusedAndTheWindowsDriveStaysCurrent) {
    support::TempDir d;
    TestMachine m({.drives = "D=" + d.path(), .start_subdir = "WORK"});
    work(m);
    m.run({keys({"End", "R", "d:\\moved", "Enter"}), check([&] {
               EXPECT_EQ(message_line(m), waiting("File already exists or invalid path"));
           }),
           keys({"x", "F10", "made", "Enter"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/README"));
               EXPECT_FALSE(d.exists("moved"));
               EXPECT_TRUE(m.dir.exists("WORK/made"));
               EXPECT_FALSE(d.exists("made"));
           }),
           keys({"Q"})});
}

TEST(Rename, EscAtThePromptChangesNothing) {
    TestMachine m(in_work());
    work(m);
    m.run({keys({"End", "R", "new", "Esc"}), check([&] {
               EXPECT_TRUE(m.dir.exists("WORK/README"));
               EXPECT_TRUE(cursor_on(m, 1, 4));
           }),
           keys({"Q"})});
}

TEST(Rename, AFileListedUnderAnAliasTakesTheNewNameOnTheHost) {
    TestMachine m;
    m.dir.write_file("My Report.txt", "report");
    m.dir.write_file("My Repository.txt", "other");
    m.run({check([&] {
               EXPECT_EQ(entry_name(m, 1, 0), "MYREPO~1 TXT");
               EXPECT_EQ(entry_name(m, 1, 1), "MYREPO~2 TXT");
           }),
           keys({"R", "notes.txt", "Enter"}), check([&] {
               EXPECT_EQ(m.dir.read_file("notes.txt"), "report");
               EXPECT_FALSE(m.dir.exists("My Report.txt"));
               EXPECT_EQ(m.dir.read_file("My Repository.txt"), "other");
               EXPECT_EQ(entry_name(m, 1, 1), "NOTES    TXT");
           }),
           keys({"Q"})});
}

// The DOS bits a host entry stores; -1 when it stores none.
int stored_bits(const TestMachine& m, const std::string& name) {
    char value[64] = {};
    ssize_t size = getxattr(m.dir.at(name).c_str(), "user.DOSATTRIB", value, sizeof value);
    return size > 0 ? std::stoi(std::string(value, static_cast<std::size_t>(size)), nullptr, 16)
                    : -1;
}

// DOS's rename keeps every attribute: the hidden bit a dot-name gave, read-only, system, and an
// archive bit that showed because the data changed after the bits were stored, which the
// rename's new change time would otherwise hide.
TEST(Rename, TheNewNameKeepsEveryAttribute) {
    struct Case {
        const char* host;    // the file, alone in the root
        const char* stored;  // its user.DOSATTRIB, or null for none
        bool rewritten;      // its data changed after the value was stored
        mode_t mode;
        const char* shown;  // its letters before and after the rename
        int bits;           // what the new name stores
    };
    for (const Case& c : {
             Case{".hidden", nullptr, false, 0644, " H ", 0x22},
             Case{".locked", nullptr, false, 0444, " HR", 0x22},
             Case{"sys.txt", "0x4", true, 0644, "S  ", 0x24},
             Case{".sys", "0x4", false, 0644, "SH ", 0x06},
         }) {
        SCOPED_TRACE(c.host);
        TestMachine m;
        if (!program_test::keeps_user_attributes(m)) {
            GTEST_SKIP() << "no user extended attributes here";
        }
        m.dir.write_file(c.host, "data");
        std::string path = m.dir.at(c.host);
        if (c.stored != nullptr) {
            ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", c.stored, strlen(c.stored), 0), 0);
        }
        chmod(path.c_str(), c.mode);
        if (c.rewritten) std::ofstream(path, std::ios::binary | std::ios::trunc) << "changed";
        m.run({check([&] { EXPECT_EQ(support::entry_letters(m, 1, 0), c.shown); }),
               keys({"R", "h2.txt", "Enter"}), check([&] {
                   EXPECT_EQ(entry_name(m, 1, 0), "H2       TXT");
                   EXPECT_EQ(support::entry_letters(m, 1, 0), c.shown);
               }),
               keys({"Q"})});
        EXPECT_FALSE(m.dir.exists(c.host));
        EXPECT_EQ(stored_bits(m, "h2.txt"), c.bits);
        struct stat status {};
        ASSERT_EQ(stat(m.dir.at("h2.txt").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
    }
}

// A rename the host cannot finish leaves the entry as it was, with nothing stored for the new
// name: a dot-file moved to a full disk mounted inside the drive.
TEST(Rename, ARenameThatCannotFinishStoresNothing) {
    TestMachine m;
    if (!program_test::keeps_user_attributes(m)) {
        GTEST_SKIP() << "no user extended attributes here";
    }
    const std::string data(3 << 20, 'd');
    m.dir.write_file(".hidden", data);
    m.dir.make_dir("FULL");
    const std::string mount_point = m.dir.at("FULL");
    if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno)
                     << (geteuid() != 0 ? " (mounting needs root)" : "");
    }
    // The list reads FULL, then .hidden as HIDDEN~1.
    std::string seen;
    m.run({keys({"Down", "R", "\\full\\h2.txt", "Enter"}), check([&] { seen = message_line(m); }),
           keys({"x", "Q"})});
    bool arrived = m.dir.exists("FULL/h2.txt");
    umount2(mount_point.c_str(), MNT_DETACH);
    EXPECT_EQ(seen, waiting("File already exists or invalid path"));
    EXPECT_FALSE(arrived);
    EXPECT_EQ(m.dir.read_file(".hidden"), data);
    EXPECT_EQ(stored_bits(m, ".hidden"), -1);
}

// A plain name needs nothing stored to keep what it shows: archive stays the bit of a file
// that stores nothing.
TEST(Rename, APlainFileStoresNothingNew) {
    TestMachine m;
    m.dir.write_file("a.txt", "a");
    m.run({keys({"R", "b.txt", "Enter", "Q"})});
    EXPECT_EQ(stored_bits(m, "b.txt"), -1);
}

}  // namespace
