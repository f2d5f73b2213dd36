// The copy engine on real files: data, date and time carried over; every failure told on the
// message line with nothing half-done left behind; the room rule in 64 bits.
#include "fileops/copy_engine.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "dos/heap.h"
#include "support/screen_reading.h"
#include "support/test_machine.h"
#include "windows/records.h"

namespace {

using support::check;
using support::keys;
using support::message_line;
using support::Script;
using support::TempDir;
using support::TestMachine;
using support::waiting;

constexpr uint16_t date_1999_12_31 = (19 << 9) | (12 << 5) | 31;
constexpr uint16_t time_23_59_58 = (23 << 11) | (59 << 5) | 29;

std::string content_of(size_t size) {
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
    return content;
}

// Runs copy_file inside the program and records its result; the keys and checks that follow
// answer its questions and look at its messages.
Script copy(bool& result, const std::string& source, const std::string& name,
            const std::string& destination) {
    return check([&result, source, name, destination] {
        result = fileops::copy_file(source, name, date_1999_12_31, time_23_59_58, destination);
    });
}

TEST(CopyFile, CopiesEveryByteWithTheGivenDateAndTime) {
    TestMachine m;
    const std::string big = content_of(200000);  // several buffers' worth
    m.dir.write_file("SRC/BIG.DAT", big);
    m.dir.write_file("SRC/EMPTY", "");
    m.dir.make_dir("DST");
    bool big_copied = false;
    bool empty_copied = false;
    std::string line_after;
    m.run({copy(big_copied, "C:\\SRC\\", "BIG.DAT", "C:\\DST\\"),
           copy(empty_copied, "C:\\SRC\\", "EMPTY.", "C:\\DST\\"),
           check([&] { line_after = message_line(m); }), keys({"Q"})});
    EXPECT_TRUE(big_copied);
    EXPECT_TRUE(empty_copied);
    EXPECT_EQ(m.dir.read_file("DST/BIG.DAT"), big);
    EXPECT_EQ(m.dir.read_file("SRC/BIG.DAT"), big);
    EXPECT_TRUE(m.dir.exists("DST/EMPTY"));
    EXPECT_EQ(m.dir.read_file("DST/EMPTY"), "");
    std::time_t stamped = TempDir::local_time(1999, 12, 31, 23, 59, 58);
    EXPECT_EQ(m.dir.mtime("DST/BIG.DAT"), stamped);
    EXPECT_EQ(m.dir.mtime("DST/EMPTY"), stamped);
    EXPECT_EQ(line_after.find("Press any key"), std::string::npos) << line_after;
}

TEST(CopyFile, ReplacesAnExistingNormalFileWithoutAQuestion) {
    TestMachine m;
    m.dir.write_file("SRC/A.TXT", "new");
    m.dir.write_file("DST/A.TXT", "old and longer");
    bool copied = false;
    m.run({copy(copied, "C:\\SRC\\", "A.TXT", "C:\\DST\\"), keys({"Q"})});
    EXPECT_TRUE(copied);
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "new");
}

struct Failure {
    const char* name;         // given to copy_file
    const char* destination;  // directory
    const char* message;      // waited for
};

// Failures that tell the user and leave the disk as it was.
TEST(CopyFile, FailuresAreToldAndChangeNothing) {
    const Failure failures[] = {
        {"GONE.TXT", "C:\\DST\\", "Cannot open C:\\SRC\\GONE.TXT"},
        // A directory of that name stands in the way.
        {"SUB", "C:\\DST\\", "Cannot create C:\\DST\\SUB"},
        // The same directory through another drive: the source itself would be truncated.
        {"A.TXT", "D:\\SRC\\", "Cannot create D:\\SRC\\A.TXT"},
        {"A.TXT", "C:\\NOWHERE\\", "Cannot create C:\\NOWHERE\\A.TXT"},
    };
    for (const Failure& f : failures) {
        TestMachine m({.drives = "D=@"});
        m.dir.write_file("SRC/A.TXT", "source");
        m.dir.write_file("SRC/SUB", "file");
        m.dir.make_dir("DST/SUB");
        bool copied = true;
        std::string seen;
        m.run({copy(copied, "C:\\SRC\\", f.name, f.destination),
               check([&] { seen = message_line(m); }), keys({"x", "Q"})});
        EXPECT_FALSE(copied) << f.message;
        EXPECT_EQ(seen, waiting(f.message));
        EXPECT_EQ(m.dir.read_file("SRC/A.TXT"), "source") << f.message;
        EXPECT_EQ(m.dir.read_file("SRC/SUB"), "file") << f.message;
        EXPECT_FALSE(m.dir.exists("DST/A.TXT")) << f.message;
    }
}

TEST(CopyFile, ProtectedDestinationIsReplacedOnlyAfterYes) {
    for (const char* answer : {"n", "Y"}) {
        TestMachine m;
        m.dir.write_file("SRC/A.TXT", "new");
        m.dir.write_file("DST/A.TXT", "protected");
        chmod(m.dir.at("DST/A.TXT").c_str(), 0444);
        bool copied = false;
        std::string question;
        std::string after;
        m.run({copy(copied, "C:\\SRC\\", "A.TXT", "C:\\DST\\"),
               check([&] { question = message_line(m); }), keys({answer}),
               check([&] { after = message_line(m); }), keys({"Q"})});
        EXPECT_EQ(question, "C:\\DST\\A.TXT is protected. Delete it?");
        bool yes = answer[0] == 'Y';
        EXPECT_EQ(copied, yes);
        EXPECT_EQ(m.dir.read_file("DST/A.TXT"), yes ? "new" : "protected");
        // No message follows a no; the question stays on the line.
        if (!yes) {
            EXPECT_EQ(after, question);
        }
    }
}

// A protected file on a read-only drive cannot be removed: the question is not asked for ever.
TEST(CopyFile, ProtectedDestinationThatCannotGoEndsTheCopy) {
    TestMachine m({.drives = "R=@/DST,ro"});
    m.dir.write_file("SRC/A.TXT", "new");
    m.dir.write_file("DST/A.TXT", "protected");
    chmod(m.dir.at("DST/A.TXT").c_str(), 0444);
    bool copied = true;
    std::vector<std::string> lines;
    auto look = check([&] { lines.push_back(message_line(m)); });
    m.run({copy(copied, "C:\\SRC\\", "A.TXT", "R:\\"), look, keys({"y"}), look, keys({"x", "Q"})});
    EXPECT_FALSE(copied);
    EXPECT_EQ(lines, (std::vector<std::string>{"R:\\A.TXT is protected. Delete it?",
                                               waiting("Cannot create R:\\A.TXT")}));
    EXPECT_EQ(m.dir.read_file("DST/A.TXT"), "protected");
}

TEST(CopyFile, WithoutABlockOf516BytesNothingIsCopied) {
    TestMachine m;
    m.dir.write_file("SRC/A.TXT", "source");
    m.dir.make_dir("DST");
    bool starved = true;
    bool copied = false;
    bool copied_back = false;
    std::string seen;
    std::vector<uint16_t> taken;
    m.run({check([&] {
               while (dos::heap_largest() >= 516) {
                   taken.push_back(dos::heap_alloc(dos::heap_largest() - 4));
               }
           }),
           copy(starved, "C:\\SRC\\", "A.TXT", "C:\\DST\\"), check([&] { seen = message_line(m); }),
           keys({"x"}), check([&] {
               EXPECT_FALSE(m.dir.exists("DST/A.TXT"));
               for (uint16_t block : taken) dos::heap_free(block);
           }),
           // Creating over the source works only if the refused copy closed it.
           copy(copied, "C:\\SRC\\", "A.TXT", "C:\\DST\\"),
           copy(copied_back, "C:\\DST\\", "A.TXT", "C:\\SRC\\"), keys({"Q"})});
    EXPECT_FALSE(starved);
    EXPECT_EQ(seen, waiting("No memory left for copy buffer"));
    EXPECT_TRUE(copied);
    EXPECT_TRUE(copied_back);
}

// A write the disk cannot take (here the file-size limit) and a read that fails both end the
// copy with "Error writing ": no partial copy remains and the source is intact.
TEST(CopyFile, AShortWriteLeavesNoPartialCopy) {
    TestMachine m;
    const std::string big = content_of(100000);
    m.dir.write_file("SRC/BIG.DAT", big);
    m.dir.make_dir("DST");
    bool copied = true;
    std::string seen;
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    m.run({check([&] {
               rlimit small = saved;
               small.rlim_cur = 70000;
               setrlimit(RLIMIT_FSIZE, &small);
           }),
           copy(copied, "C:\\SRC\\", "BIG.DAT", "C:\\DST\\"), check([&] {
               setrlimit(RLIMIT_FSIZE, &saved);
               seen = message_line(m);
           }),
           keys({"x", "Q"})});
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(copied);
    EXPECT_EQ(seen, waiting("Error writing C:\\DST\\BIG.DAT"));
    EXPECT_FALSE(m.dir.exists("DST/BIG.DAT"));
    EXPECT_EQ(m.dir.read_file("SRC/BIG.DAT"), big);
}

// A destination file system too small for the file: the copy ends as on any write the disk
// cannot take, and the file system has all its room back.
TEST(CopyFile, ASmallFileSystemThatFillsUpKeepsNoPartialCopy) {
    TestMachine m;
    const std::string big = content_of(3 << 20);
    m.dir.write_file("SRC/BIG.DAT", big);
    m.dir.make_dir("DST");
    const std::string mount_point = m.dir.at("DST");
    if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno)
                     << (geteuid() != 0 ? " (mounting needs root)" : "");
    }
    bool copied = true;
    std::string seen;
    m.run({copy(copied, "C:\\SRC\\", "BIG.DAT", "C:\\DST\\"),
           check([&] { seen = message_line(m); }), keys({"x", "Q"})});
    struct statvfs room {};
    statvfs(mount_point.c_str(), &room);
    bool partial_left = m.dir.exists("DST/BIG.DAT");
    umount2(mount_point.c_str(), MNT_DETACH);
    EXPECT_FALSE(copied);
    EXPECT_EQ(seen, waiting("Error writing C:\\DST\\BIG.DAT"));
    EXPECT_FALSE(partial_left);
    EXPECT_EQ(room.f_bfree, room.f_blocks);
    EXPECT_EQ(m.dir.read_file("SRC/BIG.DAT"), big);
}

TEST(CopyFile, AFailedReadIsNotTakenAsTheEndOfTheFile) {
    TestMachine m({.drives = "P=/proc/self"});  // its MEM cannot be read from the start
    m.dir.make_dir("DST");
    bool copied = true;
    std::string seen;
    m.run({copy(copied, "P:\\", "MEM.", "C:\\DST\\"), check([&] { seen = message_line(m); }),
           keys({"x", "Q"})});
    EXPECT_FALSE(copied);
    EXPECT_EQ(seen, waiting("Error writing C:\\DST\\MEM."));
    EXPECT_FALSE(m.dir.exists("DST/mem"));
}

// The destination takes the source's host name, also where the alias belongs to another file.
TEST(CopyFile, ALongHostNameSurvivesTheCopy) {
    TestMachine m;
    m.dir.write_file("SRC/My Report.txt", "report");
    m.dir.write_file("DST/My Repo.txt", "unrelated");
    bool copied = false;
    m.run({copy(copied, "C:\\SRC\\", "MYREPO~1.TXT", "C:\\DST\\"), keys({"Q"})});
    EXPECT_TRUE(copied);
    EXPECT_EQ(m.dir.read_file("DST/My Report.txt"), "report");
    EXPECT_EQ(m.dir.read_file("DST/My Repo.txt"), "unrelated");
}

TEST(ClustersNeeded, TheSizeRoundedUpToClustersInUnitsOf512Or1024) {
    struct Case {
        uint64_t size;
        uint32_t cluster_bytes;
        uint64_t clusters;
    };
    const Case cases[] = {
        {0, 1024, 0},
        {1, 1024, 1},
        {1024, 1024, 1},
        {1025, 1024, 2},
        {513, 512, 2},
        {10240, 2048, 10},
        {1, 65536, 64},  // large clusters ask one per 1024 bytes of the rounded size
        {uint64_t{5} << 40, 4096, uint64_t{5} << 30},  // no figure wraps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileops::clusters_needed(c.size, c.cluster_bytes), c.clusters)
            << c.size << " bytes, clusters of " << c.cluster_bytes;
    }
}

// has_room on real drives, for a file as large as a case needs.
struct RoomCase {
    uint64_t size;
    const char* destination;
    std::vector<std::string> answers;  // keys for its questions and messages
    bool room;
    std::vector<std::string> lines;  // what the message line showed before each answer
};

TEST(HasRoom, AsksForADiskOnlyOnDrivesAAndB) {
    const uint64_t huge = uint64_t{1} << 62;
    const RoomCase cases[] = {
        {1, "C:\\", {}, true, {}},  // a real disk: free clusters far beyond 16 bits
        {huge, "C:\\", {"x"}, false, {waiting("insufficient disk space to continue")}},
        {huge, "B:\\", {"n"}, false, {"insufficient space, do you wish to change disk? (Y/N)"}},
        {huge,
         "A:\\",
         {"y", "x"},
         true,
         {"insufficient space, do you wish to change disk? (Y/N)", waiting("change disk now ")}},
        {1, "Q:\\", {"x"}, false, {waiting("destination drive invalid")}},
    };
    for (const RoomCase& c : cases) {
        TestMachine m({.drives = "A=@/A;B=@/B"});
        m.dir.make_dir("A");
        m.dir.make_dir("B");
        bool room = !c.room;
        std::vector<std::string> lines;
        Script script{check([&] { room = fileops::has_room(c.destination, c.size); })};
        Script answers;
        for (const std::string& key : c.answers) {
            answers =
                Script{answers, check([&] { lines.push_back(message_line(m)); }), keys({key})};
        }
        m.run({script, answers, keys({"Q"})});
        EXPECT_EQ(room, c.room) << c.destination << " " << c.size;
        EXPECT_EQ(lines, c.lines) << c.destination << " " << c.size;
    }
}

}  // namespace
