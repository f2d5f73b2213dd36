// Copy, Delete, Move and Protect in a real terminal: a user marks files, copies them to the
// other window, deletes the marked set, moves one file back and protects another, and after
// each step the screen and the disk agree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

class FileOperationsInTmux : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-fileops-"));
        drive = root / "drive";
        fs::create_directories(drive / "SRC");
        fs::create_directories(drive / "DST");
        std::ofstream(drive / "SRC" / "A.TXT") << "alpha\n";
        std::ofstream(drive / "SRC" / "B.TXT") << "bravo\n";
        std::ofstream(drive / "SRC" / "C.TXT") << "charlie\n";
        std::ofstream(drive / "SRC" / "My Report.txt") << "report\n";
        std::string command =
            "exec env LANG=C.UTF-8 TRELM_DRIVES='C=" + drive.string() + "' '" TRELM_BINARY "'";
        ASSERT_TRUE(tmux_driver::start(pane, root.string(), (drive / "SRC").string(), command));
        ASSERT_TRUE(tmux_driver::wait_for(pane, "Quit")) << tmux_driver::capture(pane);
    }

    // True when a screen row holds a text in its left (0) or right (1) window, the two halves
    // split at the left window's right frame.
    bool shows(int side, const std::string& text) {
        for (const std::string& row : screen()) {
            size_t frame = row.find("▐");
            if (frame == std::string::npos) continue;
            std::string half = side == 0 ? row.substr(0, frame) : row.substr(frame);
            if (half.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::string content(const std::string& name) {
        return tmux_driver::read_file((drive / name).string());
    }

    fs::path drive;
};

TEST_F(FileOperationsInTmux, MarkCopyDeleteMoveBackAndProtect) {
    // The right window shows C:\DST; the left one is current again.
    ASSERT_TRUE(step({"F6"}, "New path ?"));
    ASSERT_TRUE(step({"\\DST", "Enter"}, "C:\\DST"));
    tmux_driver::send_keys(pane, {"Left"});

    // Mark A.TXT and B.TXT, copy them to the other window.
    ASSERT_TRUE(step({"Down", "Down", "F9", "F9", "c"}, "Marked entries"));
    ASSERT_TRUE(step({"m"}, "Copy marked files in C:\\SRC\\ to C:\\DST\\ ?"));
    ASSERT_TRUE(step({"y"}, "cLearmarks")) << tmux_driver::capture(pane);
    EXPECT_TRUE(shows(1, "A        TXT")) << tmux_driver::capture(pane);
    EXPECT_TRUE(shows(1, "B        TXT")) << tmux_driver::capture(pane);
    EXPECT_FALSE(shows(1, "C        TXT")) << tmux_driver::capture(pane);
    EXPECT_EQ(content("DST/A.TXT"), "alpha\n");
    EXPECT_EQ(content("DST/B.TXT"), "bravo\n");

    // Delete the marked set in the source.
    ASSERT_TRUE(step({"d"}, "Marked entries"));
    ASSERT_TRUE(step({"m"}, "Delete   2 marked items from C:\\SRC\\ ?"));
    ASSERT_TRUE(step({"y"}, "cLearmarks"));
    EXPECT_FALSE(shows(0, "A        TXT")) << tmux_driver::capture(pane);
    EXPECT_TRUE(shows(0, "C        TXT")) << tmux_driver::capture(pane);
    EXPECT_FALSE(fs::exists(drive / "SRC" / "A.TXT"));
    EXPECT_FALSE(fs::exists(drive / "SRC" / "B.TXT"));
    EXPECT_EQ(content("SRC/C.TXT"), "charlie\n");

    // Move A.TXT back from the right window.
    ASSERT_TRUE(step({"Right", "Down", "Down", "m"}, "Current entry"));
    ASSERT_TRUE(step({"c"}, "Move C:\\DST\\A.TXT to C:\\SRC\\ ?"));
    ASSERT_TRUE(step({"y"}, "cLearmarks"));
    ASSERT_TRUE(tmux_driver::wait_for(pane, "A        TXT"));
    EXPECT_TRUE(shows(0, "A        TXT")) << tmux_driver::capture(pane);
    EXPECT_FALSE(shows(1, "A        TXT")) << tmux_driver::capture(pane);
    EXPECT_EQ(content("SRC/A.TXT"), "alpha\n");
    EXPECT_FALSE(fs::exists(drive / "DST" / "A.TXT"));

    // Protect C.TXT: its line shows the R letter and the file loses its write bits.
    ASSERT_TRUE(step({"Left", "Down", "Down", "Down", "S-F5"}, "Current entry"));
    ASSERT_TRUE(step({"c"}, "cLearmarks"));
    bool protected_line = false;
    for (const std::string& row : screen()) {
        std::string left = row.substr(0, row.find("▐"));
        if (left.find("C        TXT") != std::string::npos) {
            protected_line = left.find("  R") != std::string::npos;
        }
    }
    EXPECT_TRUE(protected_line) << tmux_driver::capture(pane);
    struct stat status {};
    ASSERT_EQ(stat((drive / "SRC" / "C.TXT").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0222, 0u);
    tmux_driver::send_keys(pane, {"q"});
}

}  // namespace
