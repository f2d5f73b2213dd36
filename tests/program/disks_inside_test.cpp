// File systems mounted inside a drive: a Move onto one that cannot take the file keeps its
// source and leaves nothing at the destination, each window tells the free space of the file
// system that holds its own directory, and the room test measures the destination directory.
// The file systems are mounted by the test, which needs root.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::inner_left;
using support::keys;
using support::message_line;
using support::TestMachine;
using support::waiting;

// File systems mounted for one test, taken away at its end, the last mounted first.
struct Mounts {
    std::vector<std::string> points;
    ~Mounts() {
        for (auto point = points.rbegin(); point != points.rend(); ++point) {
            umount2(point->c_str(), MNT_DETACH);
        }
    }
    // A tmpfs of the given size ("1m") at a directory made for it.
    bool tmpfs(const std::string& point, const std::string& size) {
        std::filesystem::create_directories(point);
        if (mount("tmpfs", point.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) return false;
        points.push_back(point);
        return true;
    }
    // A disk whose writes fail only when they reach the device, as a failing stick's do: an
    // ext4 file system of 64 MiB, without a journal, on an image in a tmpfs of 3 MiB. Writes go
    // to the cache and succeed; putting them on the device fails.
    bool failing_disk(const std::string& point, const std::string& backing) {
        if (!tmpfs(backing, "3m")) return false;
        std::filesystem::create_directories(point);
        std::string image = backing + "/disk.img";
        std::string line = "truncate -s 64M '" + image + "' && mkfs.ext4 -q -F -O ^has_journal '" +
                           image + "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + point +
                           "' 2>/dev/null";
        if (std::system(line.c_str()) != 0) return false;
        points.push_back(point);
        return true;
    }
};

std::string cannot_mount() {
    return std::string("cannot mount a file system here: ") + std::strerror(errno) +
           (geteuid() != 0 ? " (mounting needs root)" : "");
}

std::vector<std::string> host_names(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string status_line(const TestMachine& m, int w) {
    return m.text(22, inner_left(w), inner_left(w) + 36);
}

struct FailingDestination {
    const char* what;
    bool (*mount_it)(Mounts& mounts, const TestMachine& m);
};

// Moves C:\SRC\BIG.DAT (8 MiB) to C:\STICK, which lies on another host file system that
// cannot take it: the Move's message is on screen, the source is whole, and the destination
// holds neither the file nor a temporary copy.
TEST(Move, OntoADiskThatCannotTakeTheFileTheSourceStaysWhole) {
    const FailingDestination destinations[] = {
        {"a file system too small for the file",
         [](Mounts& mounts, const TestMachine& m) {
             return mounts.tmpfs(m.dir.at("STICK"), "1m");
         }},
        {"a device whose writes fail when they reach it",
         [](Mounts& mounts, const TestMachine& m) {
             return mounts.failing_disk(m.dir.at("STICK"), m.dir.at("BACKING"));
         }},
    };
    for (const FailingDestination& destination : destinations) {
        SCOPED_TRACE(destination.what);
        TestMachine m({.start_subdir = "SRC"});
        const std::string big(8 << 20, 'b');
        m.dir.write_file("SRC/BIG.DAT", big);
        Mounts mounts;
        if (!destination.mount_it(mounts, m)) GTEST_SKIP() << cannot_mount();
        support::MessageLines lines;
        m.run({keys({"Down", "Down", "M", "C", "\\STICK", "Enter"}), lines.look(m),
               keys({"x", "Q"})});
        EXPECT_EQ(lines.seen,
                  (std::vector<std::string>{waiting("C:\\STICK\\BIG.DAT already exists ")}));
        EXPECT_TRUE(m.dir.read_file("SRC/BIG.DAT") == big);
        std::vector<std::string> left = host_names(m.dir.at("STICK"));
        std::erase(left, "lost+found");
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

// C:\SMALL is a tmpfs of 1 MiB inside C:, and C:\SRC one of 2 MiB, so that no other writer on
// the machine moves either figure. C:\SMALL's window says 1024K free, the other window keeps the
// figure of its own file system when either is updated, and a copy into C:\SMALL lowers only
// C:\SMALL's figure.
TEST(DiskLeft, EachWindowTellsTheRoomOfItsOwnDirectory) {
    TestMachine m({.start_subdir = "SRC"});
    Mounts mounts;
    if (!mounts.tmpfs(m.dir.at("SMALL"), "1m") || !mounts.tmpfs(m.dir.at("SRC"), "2m")) {
        GTEST_SKIP() << cannot_mount();
    }
    m.dir.write_file("SRC/TEN.DAT", std::string(10 * 1024, 't'));
    std::string source_line;
    m.run({keys({"F6", "\\SMALL", "Enter"}), check([&] {
               EXPECT_EQ(status_line(m, 2), "dir. size:    0K     disk left: 1024K");
               source_line = status_line(m, 1);
               EXPECT_EQ(source_line, "dir. size:   12K     disk left: 2036K");
           }),
           keys({"Left", "Down", "Down", "F9", "C", "M", "y"}), check([&] {
               EXPECT_EQ(status_line(m, 2), "dir. size:   12K     disk left: 1012K");
               EXPECT_EQ(status_line(m, 1), "dir. size:   12K        marked:   12K");
           }),
           keys({"L"}), check([&] { EXPECT_EQ(status_line(m, 1), source_line); }), keys({"Q"})});
    EXPECT_EQ(m.dir.read_file("SMALL/TEN.DAT"), std::string(10 * 1024, 't'));
}

// The room test asks about the destination directory, not the drive: a file of 2 MiB does not
// fit C:\SMALL, though C: itself has room.
TEST(Copy, TheRoomTestMeasuresTheDestinationDirectory) {
    TestMachine m({.start_subdir = "SRC"});
    m.dir.write_file("SRC/TWO.DAT", std::string(2 << 20, 't'));
    Mounts mounts;
    if (!mounts.tmpfs(m.dir.at("SMALL"), "1m")) GTEST_SKIP() << cannot_mount();
    support::MessageLines lines;
    m.run({keys({"F6", "\\SMALL", "Enter", "Left", "Down", "Down", "F9", "C", "M", "y"}),
           lines.look(m), keys({"x", "Q"})});
    EXPECT_EQ(lines.seen,
              (std::vector<std::string>{waiting("insufficient disk space to continue")}));
    EXPECT_FALSE(m.dir.exists("SMALL/TWO.DAT"));
}

}  // namespace
