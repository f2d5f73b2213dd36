#include "windows/paths.h"

#include <gtest/gtest.h>

#include "dos/services.h"
#include "unit/windows/window_fixture.h"
#include "windows/directory_reading.h"

namespace {

std::string dos_current_path(int drive = 0) {
    std::string path;
    EXPECT_TRUE(windows::get_current_dir(path, drive));
    return path;
}

std::string waiting_message(const std::string& text) {
    std::string line = text + "  Press any key to continue  ";
    line.resize(79, ' ');
    return line;
}

// C: is the test directory with WORK\SUB and a long-named directory; D: another directory
// standing in \WORK.
class ResolvePath : public ::testing::Test {
  protected:
    ResolvePath() : machine(options_with_drive_d()) {
        windows_test::set_up_windows();
        machine.dir.make_dir("WORK/SUB");
        machine.dir.make_dir("Long Directory");
        other.make_dir("WORK");
        dos::dos_change_directory("C:\\WORK");
        dos::dos_change_directory("D:\\WORK");
    }
    support::MachineOptions options_with_drive_d() {
        support::MachineOptions options;
        options.drives = "D=" + other.path();
        return options;
    }
    // Resolves for the left window and expects a message with its key press.
    void refused(std::string path, const std::string& message) {
        SCOPED_TRACE(path);
        machine.add(
            support::check([&] { EXPECT_EQ(machine.text(24, 1, 79), waiting_message(message)); }));
        machine.add(support::keys({"Enter"}));
        int waited = machine.front.keys_waited;
        EXPECT_FALSE(windows::resolve_path(path, 1));
        EXPECT_EQ(machine.front.keys_waited, waited + 1);
    }
    support::TempDir other;
    support::TestMachine machine;
};

TEST_F(ResolvePath, GivesTheCanonicalDirectoryAndLeavesDosWhereItWas) {
    struct Case {
        std::string typed;
        std::string resolved;
    };
    const Case cases[] = {
        {"sub", "C:\\WORK\\SUB\\"},           // relative to the current directory
        {"..", "C:\\"},                       // the parent
        {"sub\\", "C:\\WORK\\SUB\\"},         // with a final backslash
        {".", "C:\\WORK\\"},                  // the directory itself
        {"c:\\work\\sub\\..", "C:\\WORK\\"},  // absolute, in lower case
        {"C:/WORK/SUB", "C:\\WORK\\SUB\\"},   // forward slashes
        {"\\", "C:\\"},                       // the root of the current drive
        {"d:", "D:\\WORK\\"},                 // a bare drive: its current directory
        {"D:\\", "D:\\"},                     // another drive's root
        {"C:\\LONGDI~1", "C:\\LONGDI~1\\"},   // a long host name by its alias
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string path = c.typed;
        EXPECT_TRUE(windows::resolve_path(path, 1));
        EXPECT_EQ(path, c.resolved);
        EXPECT_EQ(dos_current_path(), "C:\\WORK\\");
        EXPECT_EQ(dos_current_path('D'), "D:\\WORK\\");
    }
    EXPECT_EQ(machine.front.keys_waited, 0);
}

TEST_F(ResolvePath, RefusesUnknownDrivesMissingDirectoriesAndEmptyText) {
    refused("Q:\\", "Invalid drive");
    refused("q:", "Invalid drive");
    refused("NOWHERE", "Invalid path");
    refused("C:\\WORK\\SUB\\DEEPER", "Invalid path");
    refused("", "Invalid path");
    EXPECT_EQ(dos_current_path(), "C:\\WORK\\");
}

TEST_F(ResolvePath, RefusesTheDirectoryTheOtherWindowShows) {
    windows_test::give_directory(2, "C:\\WORK\\SUB\\", windows_test::make_list({}));
    refused("SUB", "Conflicting path");
    // The right window itself may be given its own directory again; the left one not.
    std::string path = "SUB";
    EXPECT_TRUE(windows::resolve_path(path, 2));
    windows_test::give_directory(1, "D:\\WORK\\", windows_test::make_list({}));
    path = "d:";
    machine.add(support::keys({"Enter"}));
    EXPECT_FALSE(windows::resolve_path(path, 2));
    EXPECT_EQ(machine.text(24, 1, 79), waiting_message("Conflicting path"));
}

}  // namespace
