// Copy on real files: the scopes, the destination rules and their messages, the re-read of the
// destination window, and every failure ending with the disk as the user expects.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "program/host_features.h"
#include "support/checked_user.h"
#include "support/screen_reading.h"
#include "support/test_machine.h"
#include "support/tree.h"
#include "windows/records.h"

namespace {

using support::check;
using support::entry_attribute;
using support::entry_name;
using support::keys;
using support::message_line;
using support::Script;
using support::TestMachine;
using support::title_of;
using support::waiting;

// trelm starts in C:\SRC (".", "..", A.TXT, B.TXT, C.TXT); the right window then shows C:\DST
// and the left one is current again.
TestMachine& source_tree(TestMachine& m) {
    return support::make_tree(m, {{"SRC/A.TXT", "alpha"},
                                  {"SRC/B.TXT", std::string(3000, 'b')},
                                  {"SRC/C.TXT", "charlie"},
                                  {"DST/"}});
}
support::MachineOptions in_source() {
    return {.start_subdir = "SRC"};
}
Script right_shows_destination() {
    return keys({"F6", "\\DST", "Enter", "Left"});
}

// The host names in a directory of the test, sorted.
std::vector<std::string> names_in(const TestMachine& m, const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m.dir.at(directory))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Copy, MarkedFilesGoToTheOtherWindowWhichIsReadAgain) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    m.run({right_shows_destination(), keys({"Down", "Down", "F9", "Down", "F9", "C"}), check([&] {
               EXPECT_EQ(m.text(24, 0, 58),
                         "Marked entries              Current entry              All ");
           }),
           keys({"M"}), lines.look(m), keys({"y"}), check([&] {
               EXPECT_EQ(entry_name(m, 2, 2), "A        TXT");
               EXPECT_EQ(entry_name(m, 2, 3), "C        TXT");
               EXPECT_EQ(entry_name(m, 2, 4), "            ");
               // The marks of the source stay; the cursor is back in the left window.
               EXPECT_EQ(entry_attribute(m, 1, 2) & 0x70, 0x70);
               EXPECT_EQ(entry_attribute(m, 1, 4) & 0x70, 0x70);
               EXPECT_LT(m.cursor_column(), 40);
           }),
           keys({"Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{"Copy marked files in C:\\SRC\\ to C:\\DST\\ ?"}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "alpha");
    EXPECT_EQ(m.dir.read_file("DST/C.TXT"), "charlie");
    EXPECT_FALSE(m.dir.exists("DST/B.TXT"));
    EXPECT_EQ(m.dir.mtime("DST/A.TXT"), support::TempDir::fixed_time());
    EXPECT_EQ(m.dir.read_file("SRC/A.TXT"), "alpha");
}

// A letter takes its own item wherever the highlight stands.
TEST(Copy, WithMarksTabThenCTakesTheCurrentEntry) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    m.run({right_shows_destination(), keys({"Down", "Down", "F9", "C", "Tab", "C"}), lines.look(m),
           keys({"n", "Esc", "Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{"Copy C:\\SRC\\B.TXT to C:\\DST\\ ?"}));
    EXPECT_FALSE(m.dir.exists("DST/B.TXT"));
}

// Another program took the read permission away after the listing.
TEST(Copy, AnUnreadableSourceIsToldAndTheNextFileCopied) {
    // Root reads every file, so as root the copy runs as nobody.
    support::CheckedUser user = support::checked_user();
    if (!user.missing.empty())
        GTEST_SKIP() << "needs a user the permissions apply to: " << user.missing;
    TestMachine m(in_source());
    source_tree(m);
    bool passed = support::run_as(user, m.dir.path(), [&] {
        support::MessageLines lines;
        m.run({right_shows_destination(), check([&] { chmod(m.dir.at("SRC/A.TXT").c_str(), 0); }),
               keys({"C", "A", "y"}), lines.look(m), keys({"x"}), lines.look(m), keys({"y", "Q"})});
        chmod(m.dir.at("SRC/A.TXT").c_str(), 0644);
        EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("Cannot open C:\\SRC\\A.TXT"),
                                                        "Continue with the next file?"}));
        EXPECT_FALSE(m.dir.exists("DST/A.TXT"));
        EXPECT_EQ(m.dir.read_file("DST/B.TXT"), std::string(3000, 'b'));
    });
    EXPECT_TRUE(passed) << "the steps as user " << user.uid << " failed";
}

TEST(Copy, IntoTheNoticeWindowTheDestinationIsTypedWithoutAQuestion) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    m.run({keys({"Down", "Down", "C", "C"}), lines.look(m), keys({"\\DST", "Enter"}),
           check([&] { EXPECT_EQ(title_of(m, 2).find("C:\\DST"), std::string::npos); }),
           keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{"Destination path?"}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "alpha");
    EXPECT_FALSE(m.dir.exists("DST/B.TXT"));
}

TEST(Copy, NoToTheQuestionAsksForAPathAndTheSourceIsRefused) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    m.run({right_shows_destination(), keys({"Down", "Down", "C", "C"}), lines.look(m), keys({"n"}),
           lines.look(m), keys({"C:\\SRC", "Enter"}), lines.look(m), keys({"x"}), lines.look(m),
           keys({"Esc"}), keys({"Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{"Copy C:\\SRC\\A.TXT to C:\\DST\\ ?", "Destination path?",
                                        waiting("Conflicting path"), "Destination path?"}));
    EXPECT_FALSE(m.dir.exists("DST/A.TXT"));
}

TEST(Copy, AllSkipsDirectoriesAndADirectoryAloneIsRefused) {
    TestMachine m(in_source());
    source_tree(m);
    m.dir.make_dir("SRC/INNER");
    support::MessageLines lines;
    m.run({right_shows_destination(), keys({"C", "C"}), lines.look(m), keys({"x", "C", "A", "y"}),
           check([&] { EXPECT_EQ(entry_name(m, 2, 4), "C        TXT"); }), keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("Cannot copy a directory")}));
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
        EXPECT_EQ(m.dir.read_file(std::string("DST/") + name),
                  m.dir.read_file(std::string("SRC/") + name));
    }
    EXPECT_FALSE(m.dir.exists("DST/INNER"));
}

// The room test stops the loop at the first file that does not fit (here B, made larger than
// any disk); the copies before it stay and the destination window shows them.
TEST(Copy, NoRoomStopsAtTheFirstFileThatDoesNotFit) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    m.run({right_shows_destination(), check([] {
               windows::entry_at(windows::window(1).entries, 4)->size = uint64_t{1} << 62;
           }),
           keys({"C", "A", "y"}), lines.look(m), keys({"x"}), check([&] {
               EXPECT_EQ(entry_name(m, 2, 2), "A        TXT");
               EXPECT_EQ(entry_name(m, 2, 3), "            ");
           }),
           keys({"Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{waiting("insufficient disk space to continue")}));
    EXPECT_TRUE(m.dir.exists("DST/A.TXT"));
    EXPECT_FALSE(m.dir.exists("DST/B.TXT"));
    EXPECT_FALSE(m.dir.exists("DST/C.TXT"));
}

// A file that went after the listing, and a destination that fills up: each is told, the user
// goes on, and nothing half-done remains.
TEST(Copy, AFailedFileAsksWhetherToGoOn) {
    TestMachine m(in_source());
    source_tree(m);
    support::MessageLines lines;
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    m.run({right_shows_destination(), check([&] {
               unlink(m.dir.at("SRC/A.TXT").c_str());
               rlimit small = saved;
               small.rlim_cur = 2000;  // B (3000 bytes) cannot be written whole
               setrlimit(RLIMIT_FSIZE, &small);
           }),
           keys({"C", "A", "y"}), lines.look(m), keys({"x"}), lines.look(m), keys({"y"}),
           lines.look(m), keys({"x"}), lines.look(m),
           check([&] { setrlimit(RLIMIT_FSIZE, &saved); }), keys({"Y"}), keys({"Q"})});
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{
                  waiting("Cannot open C:\\SRC\\A.TXT"), "Continue with the next file?",
                  waiting("Error writing C:\\DST\\B.TXT"), "Continue with the next file?"}));
    EXPECT_FALSE(m.dir.exists("DST/A.TXT"));
    EXPECT_FALSE(m.dir.exists("DST/B.TXT"));
    EXPECT_EQ(m.dir.read_file("SRC/B.TXT"), std::string(3000, 'b'));
    EXPECT_EQ(m.dir.read_file("DST/C.TXT"), "charlie");
}

// A copy onto an existing file of a disk that fills up part way, the refusal met by a write or
// only by the close: the old file stays as it was, nothing else is left, and the disk has all
// its room back.
TEST(Copy, OntoAFileOfADiskThatFillsUpTheOldFileStays) {
    struct Case {
        const char* what;
        size_t size;  // of the source; the disk has about 700 KiB free
    };
    const Case cases[] = {{"refused by a write", 3 << 20}, {"refused at the close", 900 << 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m(in_source());
        m.dir.write_file("SRC/BIG.DAT", std::string(c.size, 'n'));
        m.dir.make_dir("DST");
        const std::string mount_point = m.dir.at("DST");
        if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=1m") != 0) {
            GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno)
                         << (geteuid() != 0 ? " (mounting needs root)" : "");
        }
        const std::string old(300 << 10, 'o');
        m.dir.write_file("DST/BIG.DAT", old);
        struct statvfs before {};
        statvfs(mount_point.c_str(), &before);
        support::MessageLines lines;
        m.run(
            {keys({"Down", "Down", "C", "C", "\\DST", "Enter"}), lines.look(m), keys({"x", "Q"})});
        struct statvfs after {};
        statvfs(mount_point.c_str(), &after);
        std::vector<std::string> left = names_in(m, "DST");
        bool old_intact = m.dir.read_file("DST/BIG.DAT") == old;
        umount2(mount_point.c_str(), MNT_DETACH);
        EXPECT_EQ(lines.seen,
                  (std::vector<std::string>{waiting("Error writing C:\\DST\\BIG.DAT")}));
        EXPECT_EQ(left, (std::vector<std::string>{"BIG.DAT"}));
        EXPECT_TRUE(old_intact);
        EXPECT_EQ(after.f_bfree, before.f_bfree);
    }
}

// A link standing under the destination name is replaced by the copy; the file it led to stays.
TEST(Copy, ALinkAtTheDestinationIsReplacedAndWhatItLedToStays) {
    TestMachine m(in_source());
    source_tree(m);
    m.dir.write_file("ELSEWHERE/T.TXT", "elsewhere");
    ASSERT_EQ(symlink("../ELSEWHERE/T.TXT", m.dir.at("DST/A.TXT").c_str()), 0);
    m.run({right_shows_destination(), keys({"Down", "Down", "C", "C", "y", "Q"})});
    struct stat status {};
    ASSERT_EQ(lstat(m.dir.at("DST/A.TXT").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "alpha");
    EXPECT_EQ(m.dir.read_file("ELSEWHERE/T.TXT"), "elsewhere");
    EXPECT_EQ(m.dir.mtime("DST/A.TXT"), support::TempDir::fixed_time());
}

// A read-only source copied onto itself, by any road, the user answering Y to the question
// about the protected file: the copy is refused and the source keeps its bytes and its R.
TEST(Copy, OntoItsOwnProtectedSourceByAnyRoadIsRefused) {
    struct Road {
        const char* what;
        const char* drives;
        const char* destination;  // typed
        bool source_is_root;      // its list starts with A.TXT, not with "." and ".."
    };
    const Road roads[] = {
        {"another drive of the same directory", "D=@", "D:\\SRC", false},
        {"an overlapping drive (the source is D:\\)", "D=@/SRC", "C:\\SRC", true},
        {"a directory link", "", "C:\\VIA", false},
        {"a hard link", "", "C:\\DST", false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        TestMachine m({.drives = road.drives, .start_subdir = "SRC"});
        source_tree(m);
        ASSERT_EQ(symlink("SRC", m.dir.at("VIA").c_str()), 0);
        ASSERT_EQ(link(m.dir.at("SRC/A.TXT").c_str(), m.dir.at("DST/A.TXT").c_str()), 0);
        ASSERT_EQ(chmod(m.dir.at("SRC/A.TXT").c_str(), 0444), 0);
        std::string path = std::string(road.destination) + "\\A.TXT";
        support::MessageLines lines;
        Script to_a = road.source_is_root ? Script{} : keys({"Down", "Down"});
        m.run({to_a, keys({"C", "C", road.destination, "Enter"}), lines.look(m), keys({"y"}),
               lines.look(m), keys({"x", "Q"})});
        EXPECT_EQ(lines.seen, (std::vector<std::string>{path + " is protected. Delete it?",
                                                        waiting("Cannot create " + path)}));
        EXPECT_EQ(m.dir.read_file("SRC/A.TXT"), "alpha");
        struct stat status {};
        ASSERT_EQ(stat(m.dir.at("SRC/A.TXT").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0444u);
        EXPECT_EQ(status.st_nlink, 2u);
    }
}

// The same directory through another drive: the copy would truncate its own source.
TEST(Copy, ASourceReachedThroughAnotherDriveIsNeverTruncated) {
    TestMachine m({.drives = "D=@", .start_subdir = "SRC"});
    source_tree(m);
    support::MessageLines lines;
    m.run({keys({"Down", "Down", "C", "C", "D:\\SRC", "Enter"}), lines.look(m), keys({"x", "Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("Cannot create D:\\SRC\\A.TXT")}));
    EXPECT_EQ(m.dir.read_file("SRC/A.TXT"), "alpha");
}

// The copy of a read-only, hidden, system file is a normal file with the archive bit, its bytes,
// size and time those of the source.
TEST(Copy, TheCopyOfAProtectedHiddenSystemFileIsANormalFile) {
    TestMachine m(in_source());
    if (!program_test::keeps_user_attributes(m)) GTEST_SKIP() << "no user extended attributes";
    source_tree(m);
    const char stored[] = "0x26";
    ASSERT_EQ(
        setxattr(m.dir.at("SRC/A.TXT").c_str(), "user.DOSATTRIB", stored, sizeof stored - 1, 0), 0);
    chmod(m.dir.at("SRC/A.TXT").c_str(), 0444);
    m.run({right_shows_destination(), keys({"Down", "Down", "C", "C", "y"}), check([&] {
               EXPECT_EQ(support::entry_line(m, 2, 2).substr(0, 12), "A        TXT");
               EXPECT_EQ(support::entry_line(m, 2, 2).substr(32), "   ");
           }),
           keys({"Q"})});
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "alpha");
    EXPECT_EQ(m.dir.mtime("DST/A.TXT"), support::TempDir::fixed_time());
    struct stat status {};
    stat(m.dir.at("DST/A.TXT").c_str(), &status);
    EXPECT_NE(status.st_mode & 0200, 0u);
    char value[64] = {};
    ssize_t size = getxattr(m.dir.at("DST/A.TXT").c_str(), "user.DOSATTRIB", value, sizeof value);
    if (size > 0) {
        EXPECT_EQ(std::stoi(std::string(value, size), nullptr, 16) & 0x27, 0x20);
    }
}

// A drive mapped read-only takes nothing: the copy is refused before any byte is written.
TEST(Copy, ToAReadOnlyDriveNothingIsWritten) {
    TestMachine m({.drives = "R=@/RO,ro", .start_subdir = "SRC"});
    source_tree(m);
    m.dir.make_dir("RO");
    support::MessageLines lines;
    m.run({keys({"Down", "Down", "C", "C", "R:\\", "Enter"}), lines.look(m), keys({"x", "Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{waiting("Cannot create R:\\A.TXT")}));
    EXPECT_FALSE(m.dir.exists("RO/A.TXT"));
}

// Read-only files stay until the user says yes, also when the process runs as root.
TEST(Copy, AProtectedDestinationGoesOnlyAfterYes) {
    TestMachine m(in_source());
    source_tree(m);
    m.dir.write_file("DST/A.TXT", "old");
    chmod(m.dir.at("DST/A.TXT").c_str(), 0444);
    m.dir.write_file("DST/C.TXT", "old");
    chmod(m.dir.at("DST/C.TXT").c_str(), 0444);
    support::MessageLines lines;
    m.run({right_shows_destination(), keys({"Down", "Down", "F9", "Down", "F9", "C", "M", "y"}),
           lines.look(m), keys({"n"}), lines.look(m), keys({"y"}), lines.look(m), keys({"y"}),
           keys({"Q"})});
    EXPECT_EQ(lines.seen, (std::vector<std::string>{"C:\\DST\\A.TXT is protected. Delete it?",
                                                    "Continue with the next file?",
                                                    "C:\\DST\\C.TXT is protected. Delete it?"}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "old");
    EXPECT_EQ(m.dir.read_file("DST/C.TXT"), "charlie");
}

// A dot-name stays hidden whatever is asked; the protection alone has to go for the copy.
TEST(Copy, AProtectedDotNameInTheWayGoesAfterYes) {
    TestMachine m(in_source());
    m.dir.write_file("SRC/.profile", "new");
    m.dir.write_file("DST/.profile", "old");
    chmod(m.dir.at("DST/.profile").c_str(), 0444);
    support::MessageLines lines;
    m.run({right_shows_destination(), keys({"Down", "Down", "C", "C", "y"}), lines.look(m),
           keys({"y"}), check([&] {
               // No complaint: the bar is back and the copy is listed, hidden by its name.
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
               EXPECT_EQ(entry_name(m, 2, 2), "PROFIL~1    ");
           }),
           keys({"Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{"C:\\DST\\PROFIL~1. is protected. Delete it?"}));
    EXPECT_EQ(m.dir.read_file("DST/.profile"), "new");
}

}  // namespace
