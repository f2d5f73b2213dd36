// The built program under hard conditions on a real terminal: signals, standard streams that are
// no terminal, terminal types that cannot show it, control strings and pasted text.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* command_bar =
    "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit";
constexpr const char* ended = "TRELM-ENDED";

std::string read_file(const fs::path& path) {
    return tmux_driver::read_file(path.string());
}

class HardConditions : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-hard-"));
        drive = root / "drive";
        run_directory = root / "run";
        fs::create_directories(drive / "SUB");
        fs::create_directories(run_directory);
        std::ofstream(drive / "README.TXT") << "read me\n";
    }

    // Runs the shell line (where $TRELM is the program) in the pane, after recording the
    // terminal's modes; afterwards records its status and the modes again, and keeps the pane.
    void run_line(const std::string& line, const std::string& environment = "") {
        std::ofstream(run_directory / "run.sh")
            << "stty -a > \"$RUN_DIRECTORY/before.txt\"\n"
            << line << "\n"
            << "echo \"exit $?\" > \"$RUN_DIRECTORY/status.txt\"\n"
            << "stty -a > \"$RUN_DIRECTORY/after.txt\"\n"
            << "echo " << ended << "\n"
            << "exec sleep 600\n";
        std::string command =
            "exec env -u LC_ALL -u NO_COLOR LANG=C.UTF-8 TRELM_DRIVES='C=" + drive.string() +
            "' TRELM='" TRELM_BINARY "' RUN_DIRECTORY='" + run_directory.string() + "' " +
            environment + " sh '" + (run_directory / "run.sh").string() + "'";
        ASSERT_TRUE(tmux_driver::start(pane, run_directory.string(), drive.string(), command));
    }

    // Runs trelm itself, its process id recorded for signals.
    void run_trelm(const std::string& environment = "") {
        run_line("sh -c 'echo $$ > \"$RUN_DIRECTORY/trelm.pid\"; exec \"$0\"' \"$TRELM\"",
                 environment);
    }

    void send_signal(int number) {
        int pid = std::atoi(read_file(run_directory / "trelm.pid").c_str());
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, number), 0);
    }

    std::string status() { return read_file(run_directory / "status.txt"); }

    void expect_modes_as_before() {
        ASSERT_TRUE(tmux_driver::wait_for(pane, ended)) << tmux_driver::capture(pane);
        std::string before = read_file(run_directory / "before.txt");
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(read_file(run_directory / "after.txt"), before);
    }

    fs::path drive, run_directory;
};

TEST_F(HardConditions, SigpipeLeavesTheTerminalAsItWas) {
    run_trelm();
    ASSERT_TRUE(tmux_driver::wait_for(pane, command_bar));
    send_signal(SIGPIPE);
    expect_modes_as_before();
    EXPECT_EQ(status(), "exit " + std::to_string(128 + SIGPIPE) + "\n");
    EXPECT_EQ(tmux_driver::capture(pane).find(command_bar), std::string::npos);
}

// Each signal whose default action ends a process, the rarer ones too, gives the terminal back
// before the parent sees the signal.
class EndingSignal : public HardConditions, public testing::WithParamInterface<int> {};

TEST_P(EndingSignal, LeavesTheTerminalAsItWas) {
    run_trelm();
    ASSERT_TRUE(tmux_driver::wait_for(pane, command_bar));
    send_signal(GetParam());
    expect_modes_as_before();
    EXPECT_EQ(status(), "exit " + std::to_string(128 + GetParam()) + "\n");
    EXPECT_EQ(tmux_driver::capture(pane).find(command_bar), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(RarerSignals, EndingSignal,
                         testing::Values(SIGUSR1, SIGSYS, SIGXCPU, SIGVTALRM, SIGPWR, SIGRTMIN + 3),
                         [](const testing::TestParamInfo<int>& signal) {
                             return "signal_" + std::to_string(signal.param);
                         });

// A stop from outside gives the terminal back in the shell's modes, the full screen left, to a
// shell with job control; continued in the foreground, trelm paints its whole screen again and
// takes keys as before.
TEST_F(HardConditions, AStopGivesTheTerminalBackAndAContinuePaintsTheScreenAgain) {
    run_line(
        "set -m\n"
        "sh -c 'echo $$ > \"$RUN_DIRECTORY/trelm.pid\"; exec \"$0\"' \"$TRELM\"\n"
        "stty -a > \"$RUN_DIRECTORY/stopped.txt\"\n"
        "echo TRELM-STOPPED\n"
        "read answer\n"
        "fg");
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►SUB"));
    send_signal(SIGTSTP);
    ASSERT_TRUE(tmux_driver::wait_for(pane, "TRELM-STOPPED")) << tmux_driver::capture(pane);
    EXPECT_EQ(tmux_driver::capture(pane).find(command_bar), std::string::npos);
    EXPECT_EQ(read_file(run_directory / "stopped.txt"), read_file(run_directory / "before.txt"));
    tmux_driver::send_keys(pane, {"Enter"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, command_bar)) << tmux_driver::capture(pane);
    EXPECT_NE(tmux_driver::capture(pane).find("►SUB"), std::string::npos);
    ASSERT_TRUE(step({"Down"}, "►README")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"q"});
    expect_modes_as_before();
}

// True when a process holds a descriptor of a file inside a directory: a copy being written.
bool writes_into(int pid, const fs::path& directory) {
    std::error_code error;
    fs::directory_iterator descriptors("/proc/" + std::to_string(pid) + "/fd", error);
    for (; !error && descriptors != fs::directory_iterator(); descriptors.increment(error)) {
        std::string target = fs::read_symlink(descriptors->path(), error).string();
        if (!error && target.rfind(directory.string() + "/", 0) == 0) return true;
        error.clear();
    }
    return false;
}

// A signal that ends trelm in the middle of a copy onto an existing file, even one it cannot
// catch, leaves the old file and nothing else in the destination. The copy, of a large sparse
// file, is held by a stop once it writes, so that the signal comes while it is being written.
TEST_F(HardConditions, ACopyEndedByASignalLeavesTheOldFileAndNothingElse) {
    std::ofstream(drive / "BIG.DAT").close();  // made large below, sparse
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(number));
        if (pane.running) tmux_driver::stop(pane);
        fs::resize_file(drive / "BIG.DAT", std::uintmax_t{4} << 30);
        std::ofstream(drive / "SUB" / "BIG.DAT") << "the old copy";
        fs::remove(run_directory / "trelm.pid");
        run_trelm();
        ASSERT_TRUE(tmux_driver::wait_for(pane, "►SUB")) << tmux_driver::capture(pane);
        ASSERT_TRUE(step({"Down"}, "►BIG"));
        ASSERT_TRUE(step({"c", "c"}, "Destination path?"));
        int pid = std::atoi(read_file(run_directory / "trelm.pid").c_str());
        ASSERT_GT(pid, 0);
        tmux_driver::send_keys(pane, {"\\SUB", "Enter"});
        bool writing = false;
        for (int i = 0; i < 10000 && !writing; ++i) {
            writing = writes_into(pid, drive / "SUB");
            if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        ASSERT_TRUE(writing) << tmux_driver::capture(pane);
        ASSERT_EQ(kill(pid, number), 0);
        kill(pid, SIGCONT);
        ASSERT_TRUE(tmux_driver::wait_for(pane, ended)) << tmux_driver::capture(pane);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(drive / "SUB")) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{"BIG.DAT"});
        EXPECT_EQ(read_file(drive / "SUB" / "BIG.DAT"), "the old copy");
    }
}

struct Refusal {
    const char* line;
    const char* message;
    const char* status;  // of the line: a pipeline's is that of its last command
};

TEST_F(HardConditions, RefusesWithoutATerminalBeforeDrawingAnything) {
    const Refusal refusals[] = {
        {"\"$TRELM\" | cat", "trelm: standard output is not a terminal", "0"},
        {"\"$TRELM\" > \"$RUN_DIRECTORY/out.txt\"", "trelm: standard output is not a terminal",
         "1"},
        {"\"$TRELM\" < /dev/null", "trelm: standard input is not a terminal", "1"},
        {"TERM=dumb \"$TRELM\"", "trelm: the terminal type 'dumb' cannot move the cursor", "1"},
    };
    std::string line;
    for (const Refusal& refusal : refusals) line += std::string(refusal.line) + "; echo \"$?\"\n";
    run_line(line);
    ASSERT_TRUE(tmux_driver::wait_for(pane, ended)) << tmux_driver::capture(pane);
    std::vector<std::string> rows = screen();
    ASSERT_GE(rows.size(), 9u);
    for (std::size_t i = 0; i < std::size(refusals); ++i) {
        EXPECT_EQ(rows[2 * i], refusals[i].message) << refusals[i].line;
        EXPECT_EQ(rows[2 * i + 1], refusals[i].status) << refusals[i].line;
    }
    EXPECT_EQ(read_file(run_directory / "out.txt"), "");
    EXPECT_EQ(read_file(run_directory / "after.txt"), read_file(run_directory / "before.txt"));
}

// A terminal's reply to a colour query holds letters of commands (r, b) and pasted text holds
// whole words of them (q, l, e, Space): neither may act. The pointer goes down and up again
// after them, so once it is back everything before it has been read.
TEST_F(HardConditions, ControlStringsAndPastedTextRunNoCommand) {
    run_trelm();
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►SUB"));
    std::string before = tmux_driver::capture(pane, true);
    tmux_driver::send_bytes(pane, "\033]11;rgb:ffff/bbbb/0000\033\\");
    tmux_driver::send_bytes(pane, "\033P1$r0m\033\\");
    tmux_driver::paste(pane, "hello quit");
    tmux_driver::send_keys(pane, {"Down"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►README")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"Up"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►SUB"));
    EXPECT_EQ(tmux_driver::capture(pane, true), before);
    EXPECT_EQ(status(), "");
    tmux_driver::send_keys(pane, {"q"});
    expect_modes_as_before();
    EXPECT_EQ(status(), "exit 0\n");
}

TEST_F(HardConditions, APasteIntoALinePromptArrivesAsTyped) {
    run_trelm();
    ASSERT_TRUE(tmux_driver::wait_for(pane, "►SUB"));
    tmux_driver::send_keys(pane, {"F5"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, "New path ?"));
    tmux_driver::paste(pane, "C:\\SUB");
    ASSERT_TRUE(tmux_driver::wait_for(pane, "New path ? C:\\SUB")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"Enter"});
    EXPECT_TRUE(tmux_driver::wait_for(pane, "C:\\SUB ")) << tmux_driver::capture(pane);
    tmux_driver::send_keys(pane, {"q"});
    expect_modes_as_before();
}

// The Linux console has no alternate screen: Quit itself leaves it blank with the cursor at the
// top left, where the shell goes on.
TEST_F(HardConditions, QuitOnATerminalWithoutAlternateScreenLeavesItClear) {
    run_trelm("TERM=linux");
    ASSERT_TRUE(tmux_driver::wait_for(pane, "Quit"));
    tmux_driver::send_keys(pane, {"q"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, ended));
    std::vector<std::string> rows = screen();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], ended);
    for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row;
    EXPECT_EQ(status(), "exit 0\n");
}

}  // namespace
