// The first screen as a user sees it in a real terminal, and the keys that change it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

using tmux_driver::columns;

// Starts the program on a drive with one directory and two small files, enough to check the order
// of entries, a shortened name and the size total.
class FirstScreenInTmux : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-first-"));
        fs::create_directories(root / "drive" / "DOCS");
        std::ofstream(root / "drive" / "LETTER.TXT") << "dear\n";
        std::ofstream(root / "drive" / "My Report.txt") << "report\n";
        // The label given after the comma is what row 0 shows above the left window.
        std::string command = "exec env LANG=C.UTF-8 TRELM_DRIVES='C=" + (root / "drive").string() +
                              ",label=HOME' '" TRELM_BINARY "'";
        ASSERT_TRUE(tmux_driver::start(pane, root.string(), (root / "drive").string(), command));
        ASSERT_TRUE(tmux_driver::wait_for(pane, "Quit")) << tmux_driver::capture(pane);
    }
};

TEST_F(FirstScreenInTmux, ShowsTheDirectoryTheNoticeAndTheTitles) {
    std::vector<std::string> rows = screen();
    // The checks below index up to row 24, the command bar, so a shorter capture must stop the
    // test here.
    ASSERT_GE(rows.size(), 25u);
    EXPECT_EQ(rows[0], "█                HOME                 █");
    EXPECT_EQ(rows[1],
              "█                 C:                  █  █          TRELM.EXE vs 4.04          █");
    EXPECT_EQ(columns(rows[2], 0, 22), "▌ ►DOCS         <DIR>  ");
    // The left window takes columns 0 to 38, both ends counted, so its right frame stands at
    // column 38.
    EXPECT_EQ(columns(rows[2], 38, 38), "▐");
    EXPECT_NE(rows[3].find("LETTER   TXT     4K"), std::string::npos) << rows[3];
    // Without its space the name is MYREPORT, which would fit in eight characters, but it still
    // gets six letters and ~1.
    EXPECT_NE(rows[4].find("MYREPO~1 TXT     4K"), std::string::npos) << rows[4];
    EXPECT_NE(rows[20].find("Press <F2> for help"), std::string::npos) << rows[20];
    // The two files are listed at 4K each, which gives 8K; DOCS adds nothing.
    EXPECT_NE(rows[22].find("█dir. size:    8K     disk left:"), std::string::npos) << rows[22];
    EXPECT_NE(rows[22].find("two-window file manager"), std::string::npos) << rows[22];
    EXPECT_EQ(rows[24],
              "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit");
    tmux_driver::send_keys(pane, {"q"});
}

// Walks the pointer to the last entry, up one and back to the first. Each wait looks for the
// pointer glyph directly before a name, so a name that is merely listed cannot satisfy it.
TEST_F(FirstScreenInTmux, CursorKeysAndF2) {
    tmux_driver::send_keys(pane, {"End"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►MYREPO~1")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"Up"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►LETTER"));
    tmux_driver::send_keys(pane, {"C-Home"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►DOCS"));

    tmux_driver::send_keys(pane, {"F2"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "F1   Help/Dir flip left window"));
    std::vector<std::string> rows = screen();
    // The right window spans columns 41 to 79, two columns clear of the left one.
    EXPECT_EQ(columns(rows[3], 41, 79), "▌ F1   Help/Dir flip left window      ▐");
    // The help takes the place of the start notice in the right window.
    EXPECT_EQ(rows[20].find("Press <F2> for help"), std::string::npos) << rows[20];
    // The pointer stays in the left window, and Down still moves it there.
    tmux_driver::send_keys(pane, {"Down"});
    EXPECT_TRUE(tmux_driver::wait_for(pane, "►LETTER"));
    // This message waits for a key: the x sent below answers it, so that the q after it can quit.
    tmux_driver::send_keys(pane, {"S-F1"});
    EXPECT_TRUE(tmux_driver::wait_for(pane, "32256  Press any key to continue"));
    tmux_driver::send_keys(pane, {"x", "q"});
}

}  // namespace
