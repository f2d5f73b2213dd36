// Host names outside ASCII as a real terminal shows them: their short names in code page
// glyphs, Ü and É as themselves where the page has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

using tmux_driver::columns;

// Puts three host names on the drive, each needing a different conversion: one fits 8.3 as it is,
// one is too long and holds a space, and one has no code page glyphs at all.
class CodePageNamesInTmux : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-code-page-"));
        fs::create_directories(root / "drive");
        std::ofstream(root / "drive" / "\u00dcberblick 2024.pdf") << "overview\n";
        std::ofstream(root / "drive" / "caf\u00e9.txt") << "menu\n";
        std::ofstream(root / "drive" / "\u6771\u4eac.txt") << "city\n";
        std::string command = "exec env LANG=C.UTF-8 TRELM_DRIVES='C=" + (root / "drive").string() +
                              "' '" TRELM_BINARY "'";
        ASSERT_TRUE(tmux_driver::start(pane, root.string(), (root / "drive").string(), command));
        // Quit ends the command bar on the bottom row, so the tests read the screen only once it
        // has appeared.
        ASSERT_TRUE(tmux_driver::wait_for(pane, "Quit")) << tmux_driver::capture(pane);
    }
};

TEST_F(CodePageNamesInTmux, ShortNamesShowTheirCodePageGlyphs) {
    std::vector<std::string> rows = screen();
    ASSERT_GE(rows.size(), 25u);
    EXPECT_EQ(columns(rows[2], 0, 14), "\u258c \u25baCAF\u00c9     TXT") << rows[2];
    // Each of the two characters without a glyph becomes an underscore, and the changed name takes
    // the tail ~1. It sorts before Ü here, though the UTF-8 host names would sort the other way.
    EXPECT_EQ(columns(rows[3], 0, 14), "\u258c  __~1     TXT") << rows[3];
    EXPECT_EQ(columns(rows[4], 0, 14), "\u258c  \u00dcBERBL~1 PDF") << rows[4];
    ASSERT_TRUE(step({"End"}, "\u25ba\u00dcBERBL~1 PDF")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"q"});
}

}  // namespace
