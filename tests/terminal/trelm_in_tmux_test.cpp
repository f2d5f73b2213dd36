// The built program on a real terminal: tmux at 80x25, TERM tmux-256color, a UTF-8 locale, and a
// drive C: over a fresh directory with a few entries.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

// Exactly 80 columns long, so it fills a whole row of the pane and can be compared with that row
// as it stands. Its appearance also serves as the sign that trelm has drawn its screen.
constexpr const char* command_bar =
    "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit";
// Must match the last echo of run_script. The script prints it after writing status.txt and
// stty.txt, so once it is visible both files are complete.
constexpr const char* ended = "TRELM-ENDED";

// Runs trelm, then records how it ended and the terminal's modes, and keeps the pane open.
constexpr const char* run_script =
    "sh -c 'echo $$ > \"$RUN_DIRECTORY/trelm.pid\"; exec \"$0\"' \"$TRELM\"\n"
    "echo \"exit $?\" > \"$RUN_DIRECTORY/status.txt\"\n"
    "stty -a > \"$RUN_DIRECTORY/stty.txt\"\n"
    "echo TRELM-ENDED\n"
    "exec sleep 600\n";

std::string read_file(const fs::path& path) {
    return tmux_driver::read_file(path.string());
}

// Compares whole tokens because stty writes a mode that is off with a leading minus: a plain
// search for "icanon" would also find "-icanon", and "echo" would be found in "echoe".
bool has_word(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        if (token == word || token == word + ";") return true;
    }
    return false;
}

class TrelmInTmux : public tmux_driver::TmuxTest {
  protected:
    // The directories and files must exist before the pane starts, since the program runs at once.
    // Each temporary ofstream closes at the end of its statement, so run.sh is complete when sh
    // reads it.
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-terminal-"));
        drive = root / "drive";
        run_directory = root / "run";
        fs::create_directories(drive / "SUB");
        fs::create_directories(run_directory);
        std::ofstream(drive / "README.TXT") << "read me\n";
        std::ofstream(drive / "NOTES.TXT") << "notes\n";
        std::ofstream(run_directory / "run.sh") << run_script;
        // LC_ALL would override LANG, and NO_COLOR could suppress the colours one test looks for,
        // so both are removed. The paths stand in single quotes for the shell and must not contain
        // one themselves. TRELM_BINARY has to be a string literal, as it is joined to its
        // neighbours at compile time.
        std::string command =
            "exec env -u LC_ALL -u NO_COLOR LANG=C.UTF-8 TRELM_DRIVES='C=" + drive.string() +
            "' TRELM='" TRELM_BINARY "' RUN_DIRECTORY='" + run_directory.string() + "' sh '" +
            (run_directory / "run.sh").string() + "'";
        ASSERT_TRUE(tmux_driver::start(pane, run_directory.string(), drive.string(), command));
    }

    // After trelm has ended: its exit code was 0, the terminal's modes are the shell's again,
    // and the pane shows the shell's screen rather than trelm's.
    void expect_restored_terminal() {
        ASSERT_TRUE(tmux_driver::wait_for(pane, ended));
        EXPECT_EQ(read_file(run_directory / "status.txt"), "exit 0\n");
        std::string modes = read_file(run_directory / "stty.txt");
        // A full-screen program usually turns these modes off to get single keys unechoed, so
        // finding them on shows they were put back.
        EXPECT_TRUE(has_word(modes, "icanon")) << modes;
        EXPECT_TRUE(has_word(modes, "echo")) << modes;
        EXPECT_TRUE(has_word(modes, "isig")) << modes;
        EXPECT_EQ(tmux_driver::capture(pane).find(command_bar), std::string::npos);
    }

    fs::path drive, run_directory;
};

TEST_F(TrelmInTmux, ShowsFramesAndCommandBarAndQuitRestoresTheTerminal) {
    // screen() takes a single snapshot without waiting, so the bar has to be there first.
    ASSERT_TRUE(tmux_driver::wait_for(pane, command_bar));
    std::vector<std::string> rows = screen();
    ASSERT_GE(rows.size(), 25u);
    EXPECT_EQ(rows[24], command_bar);
    // rfind with position 0 can match only at the start, which makes this a test for the row's
    // first character, compared as its UTF-8 bytes.
    EXPECT_EQ(rows[1].rfind("█", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("▌", 0), 0u) << rows[2];
    EXPECT_NE(rows[2].find("▐"), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find("►SUB"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("NOTES    TXT"), std::string::npos) << rows[3];

    std::string coloured = tmux_driver::capture(pane, true);
    // The same colours may arrive as two escape sequences or as one combined sequence; either is
    // accepted.
    bool black_on_grey = coloured.find("\033[30m\033[47m") != std::string::npos ||
                         coloured.find("\033[30;47m") != std::string::npos;
    bool grey_on_blue = coloured.find("\033[37m\033[44m") != std::string::npos ||
                        coloured.find("\033[37;44m") != std::string::npos;
    EXPECT_TRUE(black_on_grey) << "the title bars are not black on light grey";
    EXPECT_TRUE(grey_on_blue) << "the panels are not light grey on blue";

    tmux_driver::send_keys(pane, {"q"});
    expect_restored_terminal();
}

TEST_F(TrelmInTmux, CursorKeysMoveThePointer) {
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►SUB"));
    // Each key is followed by a wait for its effect, so the next key acts on a pointer known to
    // have moved. The listing runs SUB, NOTES, README, which puts NOTES one step down and README
    // at the end.
    tmux_driver::send_keys(pane, {"Down"});
    EXPECT_TRUE(tmux_driver::wait_for(pane, "►NOTES"));
    tmux_driver::send_keys(pane, {"End"});
    EXPECT_TRUE(tmux_driver::wait_for(pane, "►README")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"Home"});
    EXPECT_TRUE(tmux_driver::wait_for(pane, "►SUB"));
    tmux_driver::send_keys(pane, {"q"});
    expect_restored_terminal();
}

TEST_F(TrelmInTmux, SigtermRestoresTheTerminal) {
    ASSERT_TRUE(tmux_driver::wait_for(pane, command_bar));
    // The inner sh writes its own process number and then execs trelm, which keeps that number, so
    // the signal reaches trelm and not the surrounding script.
    int pid = std::atoi(read_file(run_directory / "trelm.pid").c_str());
    ASSERT_GT(pid, 0);
    // Trelm has to catch the signal and end normally: killed by it, the shell would report 143
    // (128 + 15) where expect_restored_terminal wants 0.
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    expect_restored_terminal();
}

TEST_F(TrelmInTmux, SmallTerminalShowsANoticeUntilResized) {
    ASSERT_TRUE(tmux_driver::wait_for(pane, command_bar));
    // 70 by 20 is below both limits, 80 columns and 24 lines.
    tmux_driver::resize(pane, 70, 20);
    EXPECT_TRUE(tmux_driver::wait_for(pane, "at least 80 columns and 24 lines"));
    tmux_driver::resize(pane, 80, 25);
    EXPECT_TRUE(tmux_driver::wait_for(pane, command_bar));
    EXPECT_TRUE(tmux_driver::wait_for_absence(pane, "at least 80 columns"));
    EXPECT_TRUE(tmux_driver::wait_for(pane, "►SUB"));
    tmux_driver::send_keys(pane, {"q"});
    expect_restored_terminal();
}

}  // namespace
