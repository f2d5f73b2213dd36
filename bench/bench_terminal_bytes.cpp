// How many bytes the terminal front sends: trelm runs in a pseudo-terminal (xterm-256color,
// UTF-8) over a drive with a few files, some of long host names, at 80x25, at 80x24 (the screen
// without its row 23) and at 80x30 (the host name of the entry under the pointer below it); the
// figures are the full first paint, a one-key change (Down moves the pointer from one directory
// of a long name to another: two cells change, and the line of host names where there is one)
// and the end after Q.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "support/terminal_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int quiet_ms = 300;
constexpr int longest_wait_ms = 15000;

fs::path make_drive() {
    std::string pattern = support::make_temp_dir("trelm-bench-");
    if (pattern.empty()) return {};
    fs::path drive = pattern;
    fs::create_directories(drive / "Documents");
    fs::create_directories(drive / "Source code");
    const char* names[] = {"README.TXT",
                           "NOTES.TXT",
                           "BUDGET.XLS",
                           "PLAN.DOC",
                           "RUN.BAT",
                           "IMG_20230412_101530.jpg",
                           "Quarterly report 2024 (final).docx"};
    int size = 100;
    for (const char* name : names) {
        std::ofstream(drive / name) << std::string(static_cast<std::size_t>(size), 'x');
        size *= 7;
    }
    return drive;
}

void print(const char* what, const bench::Burst& burst) {
    std::printf("%-34s %8zu bytes  %8.1f ms\n", what, burst.bytes, burst.milliseconds);
}

// Runs trelm on a terminal of that many rows and prints its figures; false when it did not end
// well.
bool measure(const fs::path& drive, unsigned short rows) {
    int master = -1;
    pid_t pid = bench::start_in_terminal(TRELM_BINARY, drive, drive, rows, master);
    if (pid < 0) {
        std::fprintf(stderr, "bench_terminal_bytes: forkpty failed\n");
        return false;
    }

    bench::Burst first = bench::read_burst(master, quiet_ms, longest_wait_ms);
    const char down[] = "\033OB";  // what xterm sends for Down in keypad mode
    if (write(master, down, sizeof down - 1) < 0) return false;
    bench::Burst one_key = bench::read_burst(master, quiet_ms, longest_wait_ms);
    if (write(master, "q", 1) < 0) return false;
    bench::Burst quit = bench::read_burst(master, quiet_ms, longest_wait_ms);
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);

    std::printf("trelm terminal output, xterm-256color 80x%d UTF-8\n", rows);
    print("first paint", first);
    print("Down (pointer moves one line)", one_key);
    print("Quit", quit);
    bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::printf("exit: %s\n", ended ? "0" : "abnormal");
    return ended;
}

}  // namespace

int main() {
    fs::path drive = make_drive();
    if (drive.empty()) {
        std::fprintf(stderr, "bench_terminal_bytes: cannot make a temporary directory\n");
        return 1;
    }
    bool ended = true;
    for (int rows : {25, 24, 30})
        ended = measure(drive, static_cast<unsigned short>(rows)) && ended;
    std::error_code ignored;
    fs::remove_all(drive, ignored);
    return ended ? 0 : 1;
}
