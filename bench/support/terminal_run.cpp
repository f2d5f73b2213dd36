/*
 * Runs a program on a pseudo-terminal and measures the output it sends. The starter hands back the
 * master descriptor, which the reader then polls, so one start can be followed by several bursts.
 * Neither of them closes the descriptor or waits for the child; both are left to the caller.
 */
#include "terminal_run.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace bench {

pid_t start_in_terminal(const std::string& binary, const std::filesystem::path& drive,
                        const std::filesystem::path& directory, unsigned short rows, int& master) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = 80;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    // The parent leaves here with the child's id, or -1 when the fork failed. The rest runs in the
    // child, which ends by _exit so that the parent's exit handlers do not run twice.
    if (pid != 0) return pid;
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("NO_COLOR");
    setenv("TRELM_DRIVES", ("C=" + drive.string()).c_str(), 1);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

Burst read_burst(int master, int quiet_ms, int longest_ms) {
    Burst burst;
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::milliseconds(longest_ms);
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{master, POLLIN, 0};
        // The quiet time starts again at each wait, so the last one can end up to quiet_ms past
        // the deadline.
        if (poll(&ready, 1, quiet_ms) <= 0) break;
        ssize_t n = read(master, buffer, sizeof buffer);
        // On Linux the master's read fails with EIO once the child's side has closed, so an error
        // counts as the end just as zero does.
        if (n <= 0) {
            burst.ended = true;
            break;
        }
        burst.bytes += static_cast<std::size_t>(n);
        ++burst.reads;
        burst.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    return burst;
}

}  // namespace bench
