// A long copy in a real terminal: the working message is on the screen while the file is being
// written, and Ctrl-C ends the program in the middle of it with the terminal as it was and no
// file left in the destination. Past its first second the copy shows its progress beside the
// message, and Esc stops it with the destination as it was and the program asking what next.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t big_size = std::uintmax_t{1} << 30;  // a sparse file, quick to read
constexpr const char* ended = "TRELM-ENDED";
constexpr int timeout_ms = 20000;

class LongWorkInTmux : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-long-"));
        drive = root / "drive";
        run_directory = root / "run";
        fs::create_directories(drive / "SRC");
        fs::create_directories(drive / "DST");
        fs::create_directories(run_directory);
        lay_out_files();
        // The shell records the terminal's modes before and after, and trelm's exit status.
        std::ofstream(run_directory / "run.sh")
            << "stty -a > \"$RUN_DIRECTORY/before.txt\"\n"
            << "sh -c 'echo $$ > \"$RUN_DIRECTORY/trelm.pid\"; exec \"$0\"' \"$TRELM\"\n"
            << "echo \"exit $?\" > \"$RUN_DIRECTORY/status.txt\"\n"
            << "stty -a > \"$RUN_DIRECTORY/after.txt\"\n"
            << "echo " << ended << "\n"
            << "exec sleep 600\n";
        std::string command = "exec env -u LC_ALL LANG=C.UTF-8 TRELM_DRIVES='C=" + drive.string() +
                              "' TRELM='" TRELM_BINARY "' RUN_DIRECTORY='" +
                              run_directory.string() + "' sh '" +
                              (run_directory / "run.sh").string() + "'";
        ASSERT_TRUE(
            tmux_driver::start(pane, run_directory.string(), (drive / "SRC").string(), command));
        ASSERT_TRUE(tmux_driver::wait_for(pane, "Quit")) << tmux_driver::capture(pane);
    }

    virtual void lay_out_files() {
        std::ofstream(drive / "SRC" / "BIG.BIN").close();
        fs::resize_file(drive / "SRC" / "BIG.BIN", big_size);
    }

    // The names in the destination; a copy takes its name only when whole.
    std::vector<std::string> destination_names() {
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(drive / "DST", error)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::string trelm_pid() {
        std::string pid = tmux_driver::read_file((run_directory / "trelm.pid").string());
        if (!pid.empty() && pid.back() == '\n') pid.pop_back();
        return pid;
    }

    // True while trelm holds a file of the destination open: the copy is being written.
    bool copy_under_way() {
        std::string pid = trelm_pid();
        if (pid.empty()) return false;
        std::error_code error;
        fs::directory_iterator descriptors("/proc/" + pid + "/fd", error);
        for (; !error && descriptors != fs::directory_iterator(); descriptors.increment(error)) {
            std::string target = fs::read_symlink(descriptors->path(), error).string();
            if (!error && target.rfind((drive / "DST").string() + "/", 0) == 0) return true;
            error.clear();
        }
        return false;
    }

    // True once the screen said text at a moment when the copy had begun and was not yet whole.
    bool shown_while_copying(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            if (copy_under_way() && destination_names().empty() &&
                tmux_driver::capture(pane).find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    fs::path drive, run_directory;
};

TEST_F(LongWorkInTmux, TheCopyingMessageShowsDuringTheCopyAndControlCEndsIt) {
    ASSERT_TRUE(step({"F6"}, "New path ?"));
    ASSERT_TRUE(step({"\\DST", "Enter"}, "C:\\DST"));
    ASSERT_TRUE(step({"Left", "Down", "Down", "F9", "c"}, "Marked entries"));
    ASSERT_TRUE(step({"m"}, "Copy marked files in C:\\SRC\\ to C:\\DST\\ ?"));
    tmux_driver::send_keys(pane, {"y"});
    EXPECT_TRUE(shown_while_copying("Copying BIG.BIN")) << tmux_driver::capture(pane);

    tmux_driver::send_keys(pane, {"C-c"});
    ASSERT_TRUE(tmux_driver::wait_for(pane, ended, timeout_ms)) << tmux_driver::capture(pane);
    EXPECT_EQ(tmux_driver::read_file((run_directory / "status.txt").string()), "exit 0\n");
    EXPECT_TRUE(destination_names().empty()) << "the copy was not stopped, or left a file";
    std::string before = tmux_driver::read_file((run_directory / "before.txt").string());
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(tmux_driver::read_file((run_directory / "after.txt").string()), before);
}

// The copy here is one of 16 GiB of holes, which the disk writes as fast as it takes data. The
// test holds trelm still (SIGSTOP) for moments of its own choosing, as a slow disk would, so that
// the copy is seen a second into its run and stopped long before its end.
class StoppedCopyInTmux : public LongWorkInTmux {
  protected:
    void lay_out_files() override {
        std::ofstream(drive / "SRC" / "BIG.BIN").close();
        fs::resize_file(drive / "SRC" / "BIG.BIN", std::uintmax_t{16} << 30);
        std::ofstream(drive / "SRC" / "Z.TXT") << "zulu";
        std::ofstream(drive / "DST" / "BIG.BIN") << old_bytes;
    }

    bool hold(bool still) {
        std::string pid = trelm_pid();
        return !pid.empty() && kill(std::stoi(pid), still ? SIGSTOP : SIGCONT) == 0;
    }

    // Waits until the screen shows text; the polling is quick, as the copy goes on meanwhile.
    bool quickly_shown(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            if (tmux_driver::capture(pane).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static constexpr const char* old_bytes = "the old BIG.BIN";
};

TEST_F(StoppedCopyInTmux, TheProgressShowsBesideTheMessageAndEscStopsTheCopy) {
    ASSERT_TRUE(step({"F6"}, "New path ?"));
    ASSERT_TRUE(step({"\\DST", "Enter"}, "C:\\DST"));
    ASSERT_TRUE(step({"Left", "Down", "Down", "F9", "F9", "c"}, "Marked entries"));
    ASSERT_TRUE(step({"m"}, "Copy marked files in C:\\SRC\\ to C:\\DST\\ ?"));
    tmux_driver::send_keys(pane, {"y"});
    ASSERT_TRUE(quickly_shown("Copying BIG.BIN")) << tmux_driver::capture(pane);
    // A second and more into the copy, its figure stands at the right of the message line.
    ASSERT_TRUE(hold(true));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_TRUE(hold(false));
    ASSERT_TRUE(quickly_shown("B/s")) << tmux_driver::capture(pane);
    ASSERT_TRUE(hold(true));
    std::vector<std::string> rows = screen();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_TRUE(std::regex_match(
        rows[24], std::regex("^ Copying BIG\\.BIN +1/2  [0-9]{1,2}%  [0-9.]+ [KMG]?B/s$")))
        << rows[24];
    EXPECT_EQ(tmux_driver::columns(rows[24], 79, 79), "s");

    // Esc, typed while the copy runs, stops it; the question ends in a blank, which the pane
    // does not keep.
    tmux_driver::send_keys(pane, {"Escape"});
    ASSERT_TRUE(hold(false));
    ASSERT_TRUE(tmux_driver::wait_for(pane, "Continue with the next file?", timeout_ms))
        << tmux_driver::capture(pane);
    EXPECT_EQ(destination_names(), std::vector<std::string>{"BIG.BIN"});
    EXPECT_EQ(tmux_driver::read_file((drive / "DST" / "BIG.BIN").string()), old_bytes);
    EXPECT_FALSE(copy_under_way());
    EXPECT_EQ(tmux_driver::capture(pane).find(ended), std::string::npos);

    // No: the set ends there, and the program goes on.
    ASSERT_TRUE(step({"n"}, "eXecute")) << tmux_driver::capture(pane);
    EXPECT_EQ(destination_names(), std::vector<std::string>{"BIG.BIN"});
    ASSERT_TRUE(step({"q"}, ended)) << tmux_driver::capture(pane);
    EXPECT_EQ(tmux_driver::read_file((run_directory / "status.txt").string()), "exit 0\n");
}

}  // namespace
