/*
 * Checks the status line at the bottom of a window's frame and the drive or label text at its top.
 * Tests give a window a list and disk figures by hand and call update_status, which works from
 * those figures; refresh_status reads the disk first. The directory size, the marked size and the
 * free space depend on the cluster size, so the expected numbers follow from the sizes in
 * show_three_files.
 */
#include "windows/status_lines.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include "screen/screen.h"
#include "support/screen_reading.h"
#include "unit/windows/window_fixture.h"
#include "windows/entry_format.h"

namespace {

using windows_test::directory_entry;
using windows_test::file_entry;
using windows_test::give_directory;
using windows_test::make_list;
using windows_test::WindowTest;

std::string status_text(const support::TestMachine& machine, int w) {
    return support::frame_row(machine, w, 22);
}

// Files of 1, 1024 and 1025 bytes and a directory, shown in window w.
void show_three_files(int w, const std::string& path) {
    // The sizes lie around 1K so that rounding to clusters shows: with 512-byte clusters the files
    // take 1, 2 and 3 clusters. The directory adds nothing to the sum.
    give_directory(w, path,
                   make_list({directory_entry("SUB"), file_entry("ONE", "", 1),
                              file_entry("KAY", "", 1024), file_entry("MORE", "", 1025)}));
}

void set_disk(int w, uint32_t cluster_bytes, uint32_t free_clusters) {
    windows::window(w).disk->cluster_bytes = cluster_bytes;
    windows::window(w).disk->free_clusters = free_clusters;
}

TEST_F(WindowTest, StatusLineCountsFilesInWholeClusters) {
    struct Case {
        uint32_t cluster_bytes;
        const char* line;
    };
    // The directory size is rounded up and the free space down. With 256-byte clusters the files
    // take 256 + 1024 + 1280 = 2560 bytes, 2.5K, shown as 3K. With 3000-byte clusters the 1000
    // free ones are 2929.7K, shown as 2929K.
    const Case cases[] = {
        {2048, "dir. size:    6K     disk left: 2000K"},
        {512, "dir. size:    3K     disk left:  500K"},
        {4096, "dir. size:   12K     disk left: 4000K"},
        {3000, "dir. size:    9K     disk left: 2929K"},
        {256, "dir. size:    3K     disk left:  250K"},
    };
    show_three_files(1, "C:\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cluster_bytes);
        set_disk(1, c.cluster_bytes, 1000);
        windows::update_status(1);
        EXPECT_EQ(status_text(machine, 1), c.line);
        EXPECT_EQ(machine.attribute(22, 1), 0x70);
    }
    // Half-K units of small clusters are halved rounding up: one 100-byte file takes 1K.
    give_directory(1, "C:\\", make_list({file_entry("TINY", "", 100)}));
    // 1001 clusters of 512 bytes are 500.5K, and the half is dropped in the free space.
    set_disk(1, 512, 1001);
    windows::update_status(1);
    EXPECT_EQ(status_text(machine, 1), "dir. size:    1K     disk left:  500K");
}

TEST_F(WindowTest, MarkedFilesReplaceTheFreeSpaceUntilTheLastIsUnmarked) {
    show_three_files(1, "C:\\");
    set_disk(1, 2048, 1000);
    windows::Window& w = windows::window(1);
    // Slot 4 holds MORE, whose 1025 bytes take one 2K cluster. Only the entry's colour is changed
    // here, so update_status has to work out marked_kbytes from the list.
    w.entries->slot[4]->color = windows::color_marked;
    windows::update_status(1);
    EXPECT_EQ(status_text(machine, 1), "dir. size:    6K        marked:    2K");
    EXPECT_EQ(windows::marked_kbytes[1], 2u);

    w.entries->slot[4]->color = windows::color_plain;
    windows::update_status(1);
    EXPECT_EQ(status_text(machine, 1), "dir. size:    6K     disk left: 2000K");
    EXPECT_EQ(windows::marked_kbytes[1], 0u);
}

TEST_F(WindowTest, FiguresPastFiveDigitsShowTheirUnit) {
    give_directory(1, "C:\\", make_list({file_entry("DISK", "IMG", uint64_t{5} << 30)}));
    // This is one cluster short of 16384G, so rounding down gives 16383G. The byte count is far
    // beyond 32 bits.
    set_disk(1, 4096, 0xFFFFFFFF);
    windows::update_status(1);
    EXPECT_EQ(status_text(machine, 1), "dir. size: 5120M     disk left:16383G");
}

// Two directories of one drive may lie on different file systems (one mounted inside the
// drive), so each window tells the free space of its own.
TEST_F(WindowTest, OtherWindowOnTheSameDriveIsRewrittenWithItsOwnFigures) {
    give_directory(2, "C:\\SUB\\", make_list({file_entry("X")}));
    // The 7 is set by hand, so seeing 7K below shows that the other window's line is written from
    // its stored figure and not from a new count of its list.
    windows::window(2).dir_kbytes = 7;
    set_disk(2, 2048, 250);
    show_three_files(1, "C:\\");
    set_disk(1, 2048, 1000);

    windows::update_status(1);
    EXPECT_EQ(status_text(machine, 1), "dir. size:    6K     disk left: 2000K");
    EXPECT_EQ(status_text(machine, 2), "dir. size:    7K     disk left:  500K");

    // The other window's marked size is likewise taken as stored: no entry of its list is marked
    // here.
    windows::marked_kbytes[2] = 3;
    set_disk(1, 2048, 10);
    windows::update_status(1);
    EXPECT_EQ(status_text(machine, 2), "dir. size:    7K        marked:    3K");
}

TEST_F(WindowTest, WindowsOnDifferentDrivesLeaveEachOthersStatusLine) {
    give_directory(2, "D:\\", make_list({file_entry("X")}));
    // The line is kept as it was before window 1 is touched. The last check makes sure that window
    // 1's own line was written, so that the unchanged line means something.
    std::string before = status_text(machine, 2);
    show_three_files(1, "C:\\");
    windows::update_status(1);
    EXPECT_EQ(status_text(machine, 2), before);
    EXPECT_NE(status_text(machine, 1), before);
}

TEST_F(WindowTest, RefreshReadsTheDiskAndShowsTheDriveWithoutALabel) {
    struct statvfs host {};
    ASSERT_EQ(statvfs(machine.dir.path().c_str(), &host), 0);
    // These three entries are not on the disk. The directory size therefore comes from the
    // window's list, and the cluster size from the host's file system.
    show_three_files(1, "C:\\");
    windows::refresh_status(1);

    const windows::DiskInfo& disk = *windows::window(1).disk;
    EXPECT_EQ(disk.cluster_bytes, host.f_frsize);
    EXPECT_EQ(support::frame_row(machine, 1, 0),
              std::string(15, ' ') + "drive C" + std::string(15, ' '));
    EXPECT_EQ(machine.attribute(0, 16), 0x0F);
    // The free space is taken from what the refresh stored, not from the host's earlier answer,
    // because other programs may change it between the two reads.
    uint64_t free_k = uint64_t{disk.free_clusters} * disk.cluster_bytes / 1024;
    // The sum below divides file by file, which would lose the half K of an odd number of 512-byte
    // clusters.
    ASSERT_GT(disk.cluster_bytes, 512u);
    uint64_t directory_k = 0;
    for (uint64_t size : {1, 1024, 1025}) {
        directory_k += windows::round_to_clusters(size, disk.cluster_bytes) / 1024;
    }
    EXPECT_EQ(windows::window(1).dir_kbytes, directory_k);
    EXPECT_EQ(status_text(machine, 1),
              "dir. size:" + windows::format_figure(directory_k, 5) +
                  "     disk left:" + windows::format_figure(free_k, 5, true));
}

TEST(StatusLabel, LabelledDiskShowsItsLabelCentred) {
    support::TempDir work;
    support::MachineOptions options;
    options.drives = "D=" + work.path() + ",label=WORK";
    support::TestMachine machine(options);
    windows_test::set_up_windows();
    give_directory(1, "D:\\", make_list({file_entry("X")}));
    windows::refresh_status(1);
    // The label leaves 33 of the 37 columns blank, and the odd blank goes to the right.
    EXPECT_EQ(support::frame_row(machine, 1, 0),
              std::string(16, ' ') + "WORK" + std::string(17, ' '));
    EXPECT_EQ(windows::get_volume_label('d'), "WORK");
    EXPECT_EQ(windows::get_volume_label('C'), "");
}

TEST_F(WindowTest, DiskSpaceOfAnInvalidDriveLeavesTheFiguresAlone) {
    // The values differ from each other so that a field overwritten by the failed call would show.
    windows::DiskInfo disk{1, 2, 3};
    EXPECT_FALSE(windows::get_disk_space('Q', disk));
    EXPECT_EQ(disk.total_clusters, 1u);
    EXPECT_EQ(disk.free_clusters, 2u);
    EXPECT_EQ(disk.cluster_bytes, 3u);
    EXPECT_TRUE(windows::get_disk_space('c', disk));
    // Drive 0 means the current drive in DOS calls.
    EXPECT_TRUE(windows::get_disk_space(0, disk));
    EXPECT_GT(disk.cluster_bytes, 0u);
}

}  // namespace
