// A user's walk through the directory windows on a real terminal: into a sub-directory and
// back, a typed path in the right window, a window switch, a sort by date, a new directory, a
// rename and three marks, with the screen and the disk checked after each step.
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;
using tmux_driver::capture;
using tmux_driver::columns;
using tmux_driver::send_keys;
using tmux_driver::wait_for;

void write_dated(const fs::path& path, const std::string& content, int year, int month) {
    std::ofstream(path) << content;
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = 1;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    utimbuf times{std::mktime(&when), std::mktime(&when)};
    utime(path.c_str(), &times);
}

class DirectoryJourneyInTmux : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-journey-"));
        projects = root / "drive" / "PROJECTS";
        fs::create_directories(projects / "SRC");
        std::ofstream(projects / "SRC" / "MAIN.C") << "int main;\n";
        write_dated(projects / "alpha.txt", "a\n", 2020, 1);
        write_dated(projects / "beta.txt", "b\n", 2024, 6);
        write_dated(projects / "gamma.txt", "g\n", 2023, 3);
        std::string command = "exec env LANG=C.UTF-8 TRELM_DRIVES='C=" + (root / "drive").string() +
                              "' '" TRELM_BINARY "'";
        ASSERT_TRUE(tmux_driver::start(pane, root.string(), (root / "drive").string(), command));
        ASSERT_TRUE(wait_for(pane, "Quit")) << capture(pane);
    }

    std::string left(int row) { return columns(screen()[row], 0, 38); }
    std::string right(int row) { return columns(screen()[row], 41, 79); }
    // Waits until a row of the left window holds text.
    bool wait_for_left(int row, const std::string& text) {
        for (int tries = 0; tries < 200; ++tries) {
            if (left(row).find(text) != std::string::npos) return true;
            usleep(50 * 1000);
        }
        return false;
    }

    fs::path projects;
};

TEST_F(DirectoryJourneyInTmux, BrowseSortMakeRenameAndMark) {
    // Into PROJECTS with F3, and back with F3 on "..".
    send_keys(pane, {"F3"});
    ASSERT_TRUE(wait_for(pane, "C:\\PROJECTS ")) << capture(pane);
    EXPECT_EQ(columns(screen()[2], 0, 22), "▌ ►.            <DIR>  ");
    EXPECT_NE(left(5).find("ALPHA    TXT     4K 010120 12:00"), std::string::npos) << left(5);
    send_keys(pane, {"Down", "F3"});
    ASSERT_TRUE(wait_for(pane, "►PROJECTS")) << capture(pane);
    EXPECT_EQ(left(1), "█                 C:                  █");

    // A typed path into the right window, which becomes current.
    send_keys(pane, {"F6"});
    ASSERT_TRUE(wait_for(pane, "New path ?"));
    send_keys(pane, {"PROJECTS\\SRC", "Enter"});
    ASSERT_TRUE(wait_for(pane, "C:\\PROJECTS\\SRC")) << capture(pane);
    EXPECT_EQ(right(1), "█           C:\\PROJECTS\\SRC           █");
    EXPECT_NE(right(4).find("MAIN     C       4K"), std::string::npos) << right(4);

    // Left again; F3 acts on the left window's current entry, PROJECTS.
    send_keys(pane, {"Left", "F3"});
    ASSERT_TRUE(wait_for(pane, "C:\\PROJECTS ")) << capture(pane);

    // Sort by date: the files newest first, after the directories.
    send_keys(pane, {"S-F8"});
    ASSERT_TRUE(wait_for_left(5, "BETA     TXT     4K 060124")) << capture(pane);
    EXPECT_NE(left(6).find("GAMMA "), std::string::npos);
    EXPECT_NE(left(7).find("ALPHA "), std::string::npos);

    // A new directory, on disk in lower case and in the list read again in name order.
    send_keys(pane, {"F10"});
    ASSERT_TRUE(wait_for(pane, "Enter path -"));
    send_keys(pane, {"newdir", "Enter"});
    ASSERT_TRUE(wait_for(pane, "NEWDIR       <DIR>")) << capture(pane);
    EXPECT_TRUE(fs::is_directory(projects / "newdir"));
    EXPECT_NE(left(4).find("NEWDIR"), std::string::npos) << capture(pane);
    EXPECT_NE(left(6).find("ALPHA "), std::string::npos) << capture(pane);

    // Rename ALPHA.TXT, the fifth entry.
    send_keys(pane, {"Down", "Down", "Down", "Down", "r"});
    ASSERT_TRUE(wait_for(pane, "Enter new name for C:\\PROJECTS\\ALPHA.TXT -")) << capture(pane);
    send_keys(pane, {"omega.txt", "Enter"});
    ASSERT_TRUE(wait_for(pane, "OMEGA    TXT")) << capture(pane);
    EXPECT_TRUE(fs::exists(projects / "omega.txt"));
    EXPECT_FALSE(fs::exists(projects / "alpha.txt"));

    // Mark BETA, GAMMA and OMEGA: reverse video and the marked figure.
    send_keys(pane, {"Down", "Down", "Down", "Down", "F9", "F9", "F9"});
    ASSERT_TRUE(wait_for(pane, "marked:   12K")) << capture(pane);
    EXPECT_EQ(left(22), "█dir. size:   12K        marked:   12K█");
    std::string colours = capture(pane, true);
    for (const char* name : {"BETA ", "GAMMA ", "OMEGA "}) {
        EXPECT_NE(colours.find(std::string("\x1b[30m\x1b[47m") + name), std::string::npos)
            << name << "\n"
            << colours;
    }
    EXPECT_EQ(colours.find("\x1b[30m\x1b[47mSRC"), std::string::npos);
    send_keys(pane, {"q"});
}

}  // namespace
