/*
 * Checks that enter_window_dir makes a window's directory, or a path given in its place, the
 * current one in DOS, changing the drive if needed.
 */
#include "windows/window_directory.h"

#include <gtest/gtest.h>

#include "dos/services.h"
#include "unit/windows/window_fixture.h"
#include "windows/directory_reading.h"

namespace {

std::string dos_current_path() {
    std::string path;
    EXPECT_TRUE(windows::get_current_dir(path));
    return path;
}

TEST(EnterWindowDir, MakesTheWindowsDirectoryCurrentOnItsDrive) {
    // Declared before the machine, this directory is destroyed after it, so drive D keeps its host
    // directory while the machine exists.
    support::TempDir other;
    support::MachineOptions options;
    options.drives = "D=" + other.path();
    support::TestMachine machine(options);
    windows_test::set_up_windows();
    machine.dir.make_dir("SUB");
    other.make_dir("WORK");
    windows_test::give_directory(1, "C:\\SUB\\", windows_test::make_list({}));
    windows_test::give_directory(2, "C:\\", windows_test::make_list({}));

    windows::enter_window_dir(1);
    EXPECT_EQ(dos_current_path(), "C:\\SUB\\");
    windows::enter_window_dir(2);
    EXPECT_EQ(dos_current_path(), "C:\\");

    windows::enter_window_dir(1, "D:\\WORK\\");
    // DOS counts drives from A as 0, so 3 is D.
    EXPECT_EQ(dos::dos_get_current_disk(), 3);
    EXPECT_EQ(dos_current_path(), "D:\\WORK\\");

    windows::enter_window_dir(1, "D:\\GONE\\");  // DOS refuses; nothing changes
    EXPECT_EQ(dos_current_path(), "D:\\WORK\\");
}

}  // namespace
