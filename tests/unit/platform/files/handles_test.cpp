// File handles over host descriptors: same-file protection, gathered writes and the limits that
// stop them, nothing that blocks, file times and wide sizes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host_tree.h"
#include "platform/files/entries/dos_time.h"
#include "support/shell_line.h"

namespace files_test {
namespace {

using support::shell;

class Handles : public ::testing::Test {
  protected:
    HostTree tree;
    Disk machine{tree, "D=" + tree.path()};
    files::Files& disk = machine.disk;
};

TEST_F(Handles, CreateNeverTruncatesAFileThatIsOpen) {
    tree.dir("src");
    tree.file("src/source.txt", "the source");
    ASSERT_EQ(symlink("src/source.txt", tree.at("link.txt").c_str()), 0);
    ASSERT_EQ(link(tree.at("src/source.txt").c_str(), tree.at("hard.txt").c_str()), 0);
    int source = -1;
    ASSERT_EQ(disk.open("C:\\SRC\\SOURCE.TXT", 0, source), files::ok);
    int handle = -1;
    for (const char* same :
         {"C:\\SRC\\SOURCE.TXT", "D:\\SRC\\SOURCE.TXT", "C:\\LINK.TXT", "D:\\HARD.TXT"}) {
        EXPECT_EQ(disk.create(same, 0, handle), files::access_denied) << same;
    }
    EXPECT_EQ(tree.read("src/source.txt"), "the source");
    ASSERT_EQ(disk.close(source), files::ok);
    // With nothing open, a create replaces the link itself and leaves the file it led to.
    ASSERT_EQ(disk.create("D:\\LINK.TXT", 0, handle), files::ok);
    ASSERT_EQ(disk.close(handle), files::ok);
    EXPECT_EQ(tree.read("src/source.txt"), "the source");
    struct stat status {};
    ASSERT_EQ(lstat(tree.at("link.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(tree.read("link.txt"), "");
}

// The destination of a copy is the source's host name: an unrelated file that holds the same
// alias there is left alone, and a file of that host name is replaced, not doubled.
TEST_F(Handles, CreateUnderTheOpenSourcesNameTakesItsHostName) {
    tree.dir("a");
    tree.dir("b");
    tree.file("a/My Report.txt", "report");
    tree.file("b/My Repo.txt", "unrelated");
    auto copy_report = [&] {
        int source = -1;
        int copy = -1;
        ASSERT_EQ(disk.open("C:\\A\\MYREPO~1.TXT", 0, source), files::ok);
        ASSERT_EQ(disk.create("C:\\B\\MYREPO~1.TXT", 0, copy), files::ok);
        uint8_t buffer[16] = {};
        uint16_t done = 0;
        ASSERT_EQ(disk.read(source, buffer, sizeof buffer, done), files::ok);
        ASSERT_EQ(disk.write(copy, buffer, done, done), files::ok);
        disk.close(copy);
        disk.close(source);
    };
    auto names_in_b = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tree.at("b"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    copy_report();
    EXPECT_EQ(names_in_b(), (std::vector<std::string>{"My Repo.txt", "My Report.txt"}));
    EXPECT_EQ(tree.read("b/My Repo.txt"), "unrelated");
    EXPECT_EQ(tree.read("b/My Report.txt"), "report");
    tree.file("a/My Report.txt", "second report");
    copy_report();
    EXPECT_EQ(names_in_b(), (std::vector<std::string>{"My Repo.txt", "My Report.txt"}));
    EXPECT_EQ(tree.read("b/My Repo.txt"), "unrelated");
    EXPECT_EQ(tree.read("b/My Report.txt"), "second report");

    // While the source is open its name stands for its host name there: the question about a
    // protected file and the removal of a partial copy find the copy, not the alias's owner.
    ASSERT_EQ(chmod(tree.at("b/My Report.txt").c_str(), 0444), 0);
    int source = -1;
    int copy = -1;
    ASSERT_EQ(disk.open("C:\\A\\MYREPO~1.TXT", 0, source), files::ok);
    EXPECT_EQ(disk.create("C:\\B\\MYREPO~1.TXT", 0, copy), files::access_denied);
    EXPECT_EQ(list(disk, "C:\\B\\MYREPO~1.TXT", 0x06).at(0).attributes & files::read_only,
              files::read_only);
    ASSERT_EQ(disk.set_attributes("C:\\B\\MYREPO~1.TXT", 0), files::ok);
    ASSERT_EQ(disk.create("C:\\B\\MYREPO~1.TXT", 0, copy), files::ok);
    disk.close(copy);
    ASSERT_EQ(disk.delete_file("C:\\B\\MYREPO~1.TXT"), files::ok);
    disk.close(source);
    EXPECT_EQ(names_in_b(), (std::vector<std::string>{"My Repo.txt"}));
    EXPECT_EQ(tree.read("b/My Repo.txt"), "unrelated");
}

TEST_F(Handles, ANewCopyOfAnExecutableIsExecutable) {
    tree.dir("b");
    tree.file("run.sh", "#!/bin/sh\n");
    ASSERT_EQ(chmod(tree.at("run.sh").c_str(), 0755), 0);
    mode_t saved = umask(022);
    int source = -1;
    int copy = -1;
    int other = -1;
    ASSERT_EQ(disk.open("C:\\RUN.SH", 0, source), files::ok);
    ASSERT_EQ(disk.create("C:\\B\\RUN.SH", 0, copy), files::ok);
    ASSERT_EQ(disk.create("C:\\B\\OTHER.SH", 0, other), files::ok);  // not a copy of it
    umask(saved);
    disk.close(other);
    disk.close(copy);
    disk.close(source);
    EXPECT_EQ(tree.mode("b/run.sh"), 0755u);
    EXPECT_EQ(tree.mode("b/other.sh"), 0644u);
}

// A regular file whose read fails: the process's own memory file at offset 0.
TEST(HandleReads, AFailedReadIsAnErrorNotTheEndOfTheFile) {
    files::Files disk;
    std::string message;
    ASSERT_TRUE(disk.configure("P=/proc/self", "/proc/self", message)) << message;
    int handle = -1;
    ASSERT_EQ(disk.open("P:\\MEM", 0, handle), files::ok);
    uint8_t buffer[16] = {};
    uint16_t done = 0xFFFF;
    EXPECT_NE(disk.read(handle, buffer, sizeof buffer, done), files::ok);
    EXPECT_EQ(done, 0);
    disk.close(handle);
}

// Writes of a file as a copy makes them: pieces of a few sectors, the first given to the host
// at once, the later ones gathered. However the file-size limit is met, a call reports it (a
// short write, or the commit), and the disk holds no more than the limit.
struct LimitCase {
    const char* what;
    rlim_t limit;
    uint16_t piece;
    int pieces;
    std::vector<uint16_t> counts;  // what each write reports
    bool committed;                // the commit reports success: nothing was left to refuse
};

TEST_F(Handles, TheFileSizeLimitIsReportedWhereverItIsMet) {
    const LimitCase cases[] = {
        {"in the first write", 1000, 1500, 1, {1000}, true},
        {"in a gathered write, told by the commit", 1000, 512, 3, {512, 512, 512}, false},
        {"when a full block goes out", 1536 * 1024, 65024, 40, {}, true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        int handle = -1;
        ASSERT_EQ(disk.create("C:\\BIG.DAT", 0, handle), files::ok);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        std::vector<uint8_t> piece(c.piece, 'x');
        std::vector<uint16_t> counts;
        for (int i = 0; i < c.pieces; ++i) {
            uint16_t done = 0xFFFF;
            EXPECT_EQ(disk.write(handle, piece.data(), c.piece, done), files::ok);
            counts.push_back(done);
            if (done < c.piece) break;
        }
        bool committed = disk.commit(handle) == files::ok;
        setrlimit(RLIMIT_FSIZE, &saved);
        disk.close(handle);
        if (!c.counts.empty()) {
            EXPECT_EQ(counts, c.counts);
        } else {
            // A block of gathered writes that the limit cuts makes the write that sends it short,
            // long before the last piece.
            EXPECT_LT(counts.size(), static_cast<size_t>(c.pieces));
            EXPECT_EQ(counts.back(), 0);
        }
        EXPECT_EQ(committed, c.committed);
        EXPECT_LE(tree.read("big.dat").size(), c.limit);
    }
}

// A file written in many small pieces is on the disk whole by the time its date is set, keeps
// that date, and takes no more disk space than its bytes need.
TEST_F(Handles, GatheredWritesAreOnTheDiskBeforeTheTimeIsSet) {
    std::string content(3 * 1024 * 1024 + 12345, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 131 + i / 4093);
    int handle = -1;
    ASSERT_EQ(disk.create("C:\\BIG.DAT", 0, handle), files::ok);
    for (size_t at = 0; at < content.size(); at += 28672) {
        uint16_t count = static_cast<uint16_t>(std::min<size_t>(28672, content.size() - at));
        uint16_t done = 0;
        ASSERT_EQ(
            disk.write(handle, reinterpret_cast<const uint8_t*>(content.data() + at), count, done),
            files::ok);
        ASSERT_EQ(done, count);
    }
    const uint16_t date = (19 << 9) | (12 << 5) | 31;  // 31 December 1999, 23:59:58
    const uint16_t time = (23 << 11) | (59 << 5) | 29;
    ASSERT_EQ(disk.set_file_time(handle, date, time), files::ok);
    ASSERT_EQ(disk.close(handle), files::ok);
    EXPECT_TRUE(tree.read("big.dat") == content);
    std::vector<Listed> found = list(disk, "C:\\BIG.DAT", 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].date, date);
    EXPECT_EQ(found[0].time, time);
    EXPECT_EQ(found[0].size, content.size());
    struct stat status {};
    ASSERT_EQ(stat(tree.at("big.dat").c_str(), &status), 0);
    EXPECT_LT(static_cast<size_t>(status.st_blocks) * 512, content.size() + 64 * 1024);
}

// A file that fits on a nearly full disk is written whole, and the room its blocks did not take
// is free again afterwards, though the disk could not reserve a whole block ahead.
TEST(NearlyFullDisk, AFileThatFitsLeavesTheRestOfTheRoomFree) {
    HostTree tree;
    const std::string image = tree.at("disk.img");
    const std::string mount_point = tree.at("disk");
    tree.dir("disk");
    if (!shell("truncate -s 20M '" + image + "' && mkfs.ext4 -q -F '" + image +
               "' 2>/dev/null && mount -o loop '" + image + "' '" + mount_point +
               "' 2>/dev/null")) {
        GTEST_SKIP() << "cannot make and mount a small ext4 file system here"
                     << (geteuid() != 0 ? " (mounting needs root)" : "");
    }
    auto free_kbytes = [&] {
        struct statvfs room {};
        statvfs(mount_point.c_str(), &room);
        return room.f_bavail * room.f_frsize / 1024;
    };
    bool filled = shell("fallocate -l " + std::to_string((free_kbytes() - 600) * 1024) + " '" +
                        mount_point + "/filler'");
    unsigned long before = free_kbytes();
    std::string content(300 * 1024, 'x');
    files::Files disk;
    std::string message;
    bool configured = disk.configure("C=" + mount_point, mount_point, message);
    int handle = -1;
    files::Error created = disk.create("C:\\X.DAT", 0, handle);
    std::vector<uint16_t> counts;
    for (size_t at = 0; created == files::ok && at < content.size(); at += 28672) {
        uint16_t count = static_cast<uint16_t>(std::min<size_t>(28672, content.size() - at));
        uint16_t done = 0;
        disk.write(handle, reinterpret_cast<const uint8_t*>(content.data() + at), count, done);
        counts.push_back(done == count ? 0 : done);
    }
    files::Error committed = created == files::ok ? disk.commit(handle) : created;
    disk.close(handle);
    unsigned long after = free_kbytes();
    std::string written = tree.read("disk/x.dat");
    shell("umount '" + mount_point + "'");
    ASSERT_TRUE(filled && configured) << message;
    EXPECT_EQ(created, files::ok);
    EXPECT_EQ(committed, files::ok);
    EXPECT_EQ(counts, std::vector<uint16_t>(counts.size(), 0));
    EXPECT_TRUE(written == content);
    EXPECT_GE(after + 300 + 16, before) << "free before " << before << " KiB, after " << after;
}

// The file-size signal that a write past the limit would end the program with leaves a child
// program its default, whether a file is open for writing or was written before.
TEST_F(Handles, AChildIsEndedByTheFileSizeSignalAsUsual) {
    auto child_status = [] {
        const char* argv[] = {"sh", "-c", "kill -XFSZ $$; exit 0", nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            return -1;
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    };
    int handle = -1;
    ASSERT_EQ(disk.create("C:\\OUT.DAT", 0, handle), files::ok);
    uint16_t done = 0;
    ASSERT_EQ(disk.write(handle, reinterpret_cast<const uint8_t*>("x"), 1, done), files::ok);
    EXPECT_EQ(child_status(), SIGXFSZ);
    disk.close(handle);
    EXPECT_EQ(child_status(), SIGXFSZ);
}

TEST_F(Handles, OnlyRegularFilesOpenAndNothingBlocks) {
    ASSERT_EQ(mkfifo(tree.at("pipe").c_str(), 0666), 0);
    ASSERT_EQ(symlink("/dev/zero", tree.at("zero").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", tree.at("dangling").c_str()), 0);
    int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socket_path = tree.at("sock");
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    tree.dir("folder");

    int handle = -1;
    for (const char* name : {"C:\\PIPE", "C:\\ZERO", "C:\\SOCK", "C:\\FOLDER"}) {
        EXPECT_EQ(disk.open(name, 0, handle), files::access_denied) << name;
        EXPECT_EQ(disk.open(name, 2, handle), files::access_denied) << name;
        EXPECT_EQ(disk.create(name, 0, handle), files::access_denied) << name;
    }
    EXPECT_EQ(disk.open("C:\\DANGLING", 0, handle), files::file_not_found);
    EXPECT_EQ(disk.create("C:\\DANGLING", 0, handle), files::access_denied);
    EXPECT_FALSE(tree.exists("nowhere"));
    close(listening);

    std::vector<Listed> found = list(disk, "C:\\*.*", 0x16);
    ASSERT_EQ(found.size(), 5u);
    for (const Listed& entry : found) {
        if (entry.name == "FOLDER") continue;
        EXPECT_EQ(entry.attributes, files::system) << entry.name;
        EXPECT_EQ(entry.size, 0u) << entry.name;
    }
}

TEST_F(Handles, ReadWriteAndSetTimeThroughHandles) {
    int handle = -1;
    ASSERT_EQ(disk.create("C:\\NEW.TXT", 0, handle), files::ok);
    EXPECT_GE(handle, 5);
    uint16_t done = 0;
    ASSERT_EQ(disk.write(handle, reinterpret_cast<const uint8_t*>("hello"), 5, done), files::ok);
    EXPECT_EQ(done, 5);
    // 31 December 1999, 23:59:58.
    const uint16_t date = (19 << 9) | (12 << 5) | 31;
    const uint16_t time = (23 << 11) | (59 << 5) | 29;
    ASSERT_EQ(disk.set_file_time(handle, date, time), files::ok);
    ASSERT_EQ(disk.close(handle), files::ok);
    EXPECT_EQ(disk.close(handle), files::invalid_handle);
    std::vector<Listed> found = list(disk, "C:\\NEW.TXT", 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].date, date);
    EXPECT_EQ(found[0].time, time);
    EXPECT_EQ(found[0].attributes, files::archive);

    ASSERT_EQ(disk.open("C:\\NEW.TXT", 0, handle), files::ok);
    uint8_t buffer[16] = {};
    ASSERT_EQ(disk.read(handle, buffer, sizeof buffer, done), files::ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), done), "hello");
    EXPECT_EQ(disk.write(handle, buffer, 1, done), files::access_denied);  // opened for reading
    ASSERT_EQ(disk.read(handle, buffer, sizeof buffer, done), files::ok);
    EXPECT_EQ(done, 0);
    disk.close(handle);
    EXPECT_EQ(disk.open("C:\\NEW.TXT", 3, handle), files::invalid_access);
    EXPECT_EQ(disk.read(42, buffer, 1, done), files::invalid_handle);
}

// A read ends at the end of the file, and what another program appends meanwhile comes with the
// next reads, also beyond the size the file had when it was opened.
TEST_F(Handles, ReadsGoOnWhereAnotherProgramAppended) {
    tree.file("grow.txt", "abcde");
    int handle = -1;
    ASSERT_EQ(disk.open("C:\\GROW.TXT", 0, handle), files::ok);
    uint8_t buffer[16] = {};
    uint16_t done = 0;
    ASSERT_EQ(disk.read(handle, buffer, 3, done), files::ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), done), "abc");
    ASSERT_EQ(disk.read(handle, buffer, sizeof buffer, done), files::ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), done), "de");
    int appender = open(tree.at("grow.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appender, 0);
    ASSERT_EQ(write(appender, "fgh", 3), 3);
    ASSERT_EQ(disk.read(handle, buffer, 2, done), files::ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), done), "fg");
    ASSERT_EQ(write(appender, "ij", 2), 2);
    close(appender);
    ASSERT_EQ(disk.read(handle, buffer, sizeof buffer, done), files::ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), done), "hij");
    ASSERT_EQ(disk.read(handle, buffer, sizeof buffer, done), files::ok);
    EXPECT_EQ(done, 0);
    disk.close(handle);
}

TEST_F(Handles, PackedTimesAreClampedToTheDosYears) {
    files::PackedTime early = files::pack_time(0);  // 1970
    EXPECT_EQ(early.date, (0 << 9) | (1 << 5) | 1);
    EXPECT_EQ(early.time, 0);
    files::PackedTime late = files::pack_time(std::time_t{5000000000});  // 2128
    EXPECT_EQ(late.date, (127 << 9) | (12 << 5) | 31);
    // A day beyond its month is the month's last day.
    std::time_t unpacked = files::unpack_time((10 << 9) | (2 << 5) | 31, 0);
    files::PackedTime back = files::pack_time(unpacked);
    EXPECT_EQ(back.date, (10 << 9) | (2 << 5) | 28);
}

// Every half hour from two days before to two days after a change of a zone's offset (an hour
// forward and back, half an hour, a whole day skipped), DOS fields give the host time that the C
// library's mktime gives them, also in the hours that are missing or come twice.
TEST_F(Handles, PackedTimesAreLocalTimeAroundChangesOfTheZone) {
    struct ZoneChange {
        const char* zone;
        int year, month, day;
    };
    const ZoneChange changes[] = {
        {"Europe/Berlin", 2025, 3, 30},      {"Europe/Berlin", 2025, 10, 26},
        {"Australia/Lord_Howe", 2025, 4, 6}, {"Australia/Lord_Howe", 2025, 10, 5},
        {"Pacific/Apia", 2011, 12, 30},      {"UTC", 2025, 6, 15},
    };
    const char* old_zone = getenv("TZ");
    std::string kept_zone = old_zone != nullptr ? old_zone : "";
    for (const ZoneChange& change : changes) {
        if (access(("/usr/share/zoneinfo/" + std::string(change.zone)).c_str(), R_OK) != 0) {
            continue;
        }
        setenv("TZ", change.zone, 1);
        tzset();
        for (int step = -96; step <= 96; ++step) {
            std::tm fields{};
            fields.tm_year = change.year - 1900;
            fields.tm_mon = change.month - 1;
            fields.tm_mday = change.day;
            fields.tm_min = step * 30;
            fields.tm_isdst = -1;
            std::time_t normal = timegm(&fields);  // brings the fields into range
            gmtime_r(&normal, &fields);
            uint16_t date = static_cast<uint16_t>(((fields.tm_year + 1900 - 1980) << 9) |
                                                  ((fields.tm_mon + 1) << 5) | fields.tm_mday);
            uint16_t time = static_cast<uint16_t>((fields.tm_hour << 11) | (fields.tm_min << 5));
            fields.tm_isdst = -1;
            EXPECT_EQ(files::unpack_time(date, time), std::mktime(&fields))
                << change.zone << " " << fields.tm_year + 1900 << "-" << fields.tm_mon + 1 << "-"
                << fields.tm_mday << " " << fields.tm_hour << ":" << fields.tm_min;
        }
    }
    if (old_zone != nullptr) {
        setenv("TZ", kept_zone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(Handles, SizesBeyondFourGigabytesAreExact) {
    const uint64_t size = (uint64_t{5} << 32) + 12345;
    int fd = open(tree.at("huge.img").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        GTEST_SKIP() << "no sparse file of that size here";
    }
    close(fd);
    std::vector<Listed> found = list(disk, "C:\\HUGE.IMG", 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].size, size);
}

TEST_F(Handles, HandlesRunOutAtTwenty) {
    tree.file("a.txt", "a");
    std::vector<int> handles;
    int handle = -1;
    while (disk.open("C:\\A.TXT", 0, handle) == files::ok) handles.push_back(handle);
    EXPECT_EQ(handles.size(), 15u);
    EXPECT_EQ(disk.open("C:\\A.TXT", 0, handle), files::too_many_open_files);
    for (int h : handles) disk.close(h);
    EXPECT_EQ(disk.open("C:\\A.TXT", 0, handle), files::ok);
    disk.close(handle);
}

}  // namespace
}  // namespace files_test
