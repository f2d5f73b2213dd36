// A long copy in a real terminal: the working message is on the screen while the file is being
// written, and Ctrl-C ends the program in the middle of it with the terminal as it was and no
// file left in the destination.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
        std::ofstream(drive / "SRC" / "BIG.BIN").close();
        fs::resize_file(drive / "SRC" / "BIG.BIN", big_size);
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

    // The names in the destination; a copy takes its name only when whole.
    std::vector<std::string> destination_names() {
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(drive / "DST", error)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // True while trelm holds a file of the destination open: the copy is being written.
    bool copy_under_way() {
        std::string pid = tmux_driver::read_file((run_directory / "trelm.pid").string());
        if (!pid.empty() && pid.back() == '\n') pid.pop_back();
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

}  // namespace
