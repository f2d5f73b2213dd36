// How many bytes the terminal front sends: trelm runs in a pseudo-terminal (xterm-256color,
// UTF-8) over a drive with a few files, some of long host names, at 80x25, at 80x24 (the screen
// without its row 23) and at 80x30 (the host name of the entry under the pointer below it); the
// figures are the full first paint, a one-key change (Down moves the pointer from one directory
// of a long name to another: two cells change, and the line of host names where there is one)
// and the end after Q.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int quiet_ms = 300;
constexpr int longest_wait_ms = 15000;

struct Burst {
    std::size_t bytes = 0;
    double milliseconds = 0;  // from the start of the wait to the last byte
    bool ended = false;       // the terminal closed: the program ended
};

// Reads what the program sends until it has been quiet for a while or the terminal closes.
Burst read_burst(int master) {
    Burst burst;
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::milliseconds(longest_wait_ms);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, quiet_ms) <= 0) break;
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            burst.ended = true;
            break;
        }
        burst.bytes += static_cast<std::size_t>(n);
        burst.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    return burst;
}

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

void run_trelm(const fs::path& drive) {
    if (chdir(drive.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("NO_COLOR");
    setenv("TRELM_DRIVES", ("C=" + drive.string()).c_str(), 1);
    execl(TRELM_BINARY, TRELM_BINARY, static_cast<char*>(nullptr));
    _exit(127);
}

void print(const char* what, const Burst& burst) {
    std::printf("%-34s %8zu bytes  %8.1f ms\n", what, burst.bytes, burst.milliseconds);
}

// Runs trelm on a terminal of that many rows and prints its figures; false when it did not end
// well.
bool measure(const fs::path& drive, unsigned short rows) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = 80;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        std::fprintf(stderr, "bench_terminal_bytes: forkpty failed\n");
        return false;
    }
    if (pid == 0) run_trelm(drive);

    Burst first = read_burst(master);
    const char down[] = "\033OB";  // what xterm sends for Down in keypad mode
    if (write(master, down, sizeof down - 1) < 0) return false;
    Burst one_key = read_burst(master);
    if (write(master, "q", 1) < 0) return false;
    Burst quit = read_burst(master);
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
