// The screen on terminals of other sizes than 80x25: a taller one shows the host name of the
// entry under the pointer below the screen, an 80x25 one on row 23 when asked, and one of 24
// lines shows every row of the screen but the blank row 23.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* command_bar =
    "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit";

void write_file(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Every entry gets the same time, so that two runs show the same lines.
void fix_times(const fs::path& root) {
    const auto fixed = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        fs::last_write_time(entry.path(), fixed);
    }
    fs::last_write_time(root, fixed);
}

class HostNamesInTmux : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-names-"));
        drive = root / "home";
        fs::create_directories(drive / "Pictures");
        write_file(drive / "Pictures" / "IMG_20230412_101530.jpg", "photo");
        write_file(drive / "Pictures" / "IMG_20230412_101544.jpg", "photo");
        write_file(drive / "Pictures" / "README.TXT", "read me");
        write_file(drive / "Pictures" / "Überblick 2024.pdf", "pdf");
    }

    // Starts trelm in the Pictures directory on a terminal of that size.
    void start(int rows, const std::string& setting) {
        std::string command = "exec env LANG=C.UTF-8 " + setting +
                              " TRELM_DRIVES='C=" + drive.string() + "' '" TRELM_BINARY "'";
        ASSERT_TRUE(tmux_driver::start(pane, root.string(), (drive / "Pictures").string(), command,
                                       80, rows));
        ASSERT_TRUE(tmux_driver::wait_for(pane, command_bar)) << tmux_driver::capture(pane);
    }

    // The terminal's row once it reads wanted; the whole screen in the failure message.
    std::string row_reading(int row, const std::string& wanted) {
        for (int tries = 0; tries < 100; ++tries) {
            std::vector<std::string> rows = screen();
            if (static_cast<int>(rows.size()) > row && rows[static_cast<size_t>(row)] == wanted) {
                return wanted;
            }
            tmux_driver::wait_for(pane, "", 50);
        }
        std::vector<std::string> rows = screen();
        ADD_FAILURE() << tmux_driver::capture(pane);
        return static_cast<int>(rows.size()) > row ? rows[static_cast<size_t>(row)] : "";
    }

    fs::path drive;
};

TEST_F(HostNamesInTmux, BelowTheScreenOfATallerTerminalTheNameFollowsThePointer) {
    start(30, "");
    std::string pictures = (drive / "Pictures").string();
    std::vector<std::string> rows = screen();
    ASSERT_GE(rows.size(), 30u);
    EXPECT_EQ(rows[24], command_bar);
    EXPECT_EQ(rows[23], "");
    // The first entry is ".", its own host name.
    EXPECT_EQ(rows[25], "");
    tmux_driver::send_keys(pane, {"Down", "Down"});
    EXPECT_EQ(row_reading(25, pictures + "/IMG_20230412_101530.jpg"),
              pictures + "/IMG_20230412_101530.jpg");
    tmux_driver::send_keys(pane, {"Down"});
    EXPECT_EQ(row_reading(25, pictures + "/IMG_20230412_101544.jpg"),
              pictures + "/IMG_20230412_101544.jpg");
    // README.TXT is its own short name: the line is blank.
    tmux_driver::send_keys(pane, {"Down"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►README"));
    EXPECT_EQ(row_reading(25, ""), "");
    tmux_driver::send_keys(pane, {"Down"});
    EXPECT_EQ(row_reading(25, pictures + "/Überblick 2024.pdf"), pictures + "/Überblick 2024.pdf");
    rows = screen();
    EXPECT_EQ(rows[24], command_bar);
    for (size_t row = 26; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row;
    tmux_driver::send_keys(pane, {"q"});
}

TEST_F(HostNamesInTmux, OnRow23OfAn80x25TerminalWhenAskedFor) {
    start(25, "TRELM_HOSTNAMES=1");
    std::string pictures = (drive / "Pictures").string();
    tmux_driver::send_keys(pane, {"Down", "Down"});
    EXPECT_EQ(row_reading(23, pictures + "/IMG_20230412_101530.jpg"),
              pictures + "/IMG_20230412_101530.jpg");
    std::vector<std::string> rows = screen();
    EXPECT_EQ(rows[22].rfind("█dir. size:", 0), 0u) << rows[22];
    EXPECT_EQ(rows[24], command_bar);
    // The line keeps the blue of the bottom rows: the last colour set before it is blue.
    std::string coloured = tmux_driver::capture(pane, true);
    size_t line = coloured.find(pictures);
    ASSERT_NE(line, std::string::npos) << coloured;
    size_t colour = coloured.rfind("\033[", line);
    ASSERT_NE(colour, std::string::npos);
    EXPECT_EQ(coloured.substr(colour, coloured.find('m', colour) - colour + 1), "\033[44m")
        << coloured;
    // A prompt on the message line leaves the name in sight.
    tmux_driver::send_keys(pane, {"c"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "Current entry"));
    EXPECT_EQ(screen()[23], pictures + "/IMG_20230412_101530.jpg");
    tmux_driver::send_keys(pane, {"Escape", "q"});
}

// The same journey on an 80x25 and an 80x24 terminal: the first screen, a copy with its
// questions, a text dump and a shell, each screen compared row by row.
class RowsOfTheJourney : public tmux_driver::TmuxTest {
  protected:
    // The screens at each moment of the journey, on a terminal of that many rows.
    std::vector<std::vector<std::string>> journey(int rows) {
        std::vector<std::vector<std::string>> screens;
        EXPECT_TRUE(make_root("trelm-rows-"));
        fs::path drive = root / "drive";
        fs::create_directories(drive / "SUB");
        std::string notes;
        for (int i = 1; i <= 30; ++i) notes += "note line " + std::to_string(i) + "\r\n";
        write_file(drive / "NOTES.TXT", notes);
        write_file(drive / "A.TXT", "a\r\n");
        fix_times(drive);
        std::string command =
            "exec env LANG=C.UTF-8 SHELL=/bin/sh PS1='child$ ' TRELM_DRIVES='C=" + drive.string() +
            "' '" TRELM_BINARY "'";
        EXPECT_TRUE(tmux_driver::start(pane, root.string(), drive.string(), command, 80, rows));
        auto moment = [&](const std::vector<std::string>& keys, const std::string& then) {
            tmux_driver::send_keys(pane, keys);
            EXPECT_TRUE(tmux_driver::wait_for(pane, then)) << then << "\n"
                                                           << tmux_driver::capture(pane);
            screens.push_back(settled_screen());
        };
        moment({}, command_bar);
        moment({"Down", "c"}, "Current entry");
        moment({"c"}, "Destination path?");
        cursors.push_back(tmux_driver::cursor(pane));
        moment({"SUB", "Enter"}, command_bar);
        moment({"End", "v"}, "Text Dump");
        moment({"t"}, "note line 20");
        moment({"Escape"}, command_bar);
        moment({"s"}, "child$");
        moment({"echo child-ran; exit", "Enter"}, "Press any key to continue");
        moment({"Enter"}, command_bar);
        tmux_driver::send_keys(pane, {"q"});
        EXPECT_EQ(tmux_driver::read_file((drive / "SUB" / "A.TXT").string()), "a\r\n");
        stop(pane);
        pane = tmux_driver::Pane{};
        fs::remove_all(root);
        return screens;
    }

    std::vector<tmux_driver::Cursor> cursors;  // at the prompt for the destination, per run

    // The screen once two captures agree, with the figure of free space, which other work on
    // the disk may change, and the dates and times, which the copy gives its directory, taken
    // out.
    std::vector<std::string> settled_screen() {
        std::string before = tmux_driver::capture(pane);
        for (int tries = 0; tries < 40; ++tries) {
            tmux_driver::wait_for(pane, "", 50);
            std::string now = tmux_driver::capture(pane);
            if (now == before) break;
            before = now;
        }
        std::vector<std::string> rows = tmux_driver::rows_of(before);
        static const std::regex free_space("disk left: *[0-9]+[KMGT]");
        static const std::regex date_time("[0-9]{6} [0-9]{2}:[0-9]{2}");
        for (std::string& row : rows) {
            row = std::regex_replace(row, free_space, "disk left:#");
            row = std::regex_replace(row, date_time, "###### ##:##");
        }
        return rows;
    }
};

TEST_F(RowsOfTheJourney, At80x24EveryScreenIsThe80x25OneWithoutRow23) {
    std::vector<std::vector<std::string>> tall = journey(25);
    std::vector<std::vector<std::string>> short_terminal = journey(24);
    ASSERT_EQ(tall.size(), short_terminal.size());
    // The moment of the shell is the terminal's own screen: the child writes it, top down.
    const size_t child_moment = 8;
    for (size_t moment = 0; moment < tall.size(); ++moment) {
        const std::vector<std::string>& a = tall[moment];
        const std::vector<std::string>& b = short_terminal[moment];
        ASSERT_EQ(a.size(), 25u) << moment;
        ASSERT_EQ(b.size(), 24u) << moment;
        if (moment == child_moment) {
            EXPECT_EQ(a[0], "child$ echo child-ran; exit");
            for (size_t row = 0; row < 24; ++row) EXPECT_EQ(b[row], a[row]) << "row " << row;
            continue;
        }
        EXPECT_EQ(a[23], "") << "moment " << moment;
        for (size_t row = 0; row < 23; ++row) {
            EXPECT_EQ(b[row], a[row]) << "moment " << moment << ", row " << row;
        }
        EXPECT_EQ(b[23], a[24]) << "moment " << moment;
    }
    // The prompt's cursor stands on the message line, one line up at 80x24.
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[0].row, 24);
    EXPECT_EQ(cursors[1].row, 23);
    EXPECT_EQ(cursors[1].column, cursors[0].column);
    EXPECT_EQ(tall[3][24], command_bar);
    EXPECT_NE(tall[5][1].find("C:\\NOTES.TXT"), std::string::npos) << tall[5][1];
}

}  // namespace
