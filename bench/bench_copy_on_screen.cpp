// What painting costs a copy: trelm runs in a pseudo-terminal (xterm-256color, 80x25, UTF-8) and
// copies All of a directory of 798 small files of mixed sizes (the most one window lists) to the
// other window, which is then read again. The figures are the time from the answer Y to the last
// byte of the screen after the copy, the bytes and reads the terminal received meanwhile, and the
// processor time of the whole run (start, copy and Quit), best of several rounds. Run it with
// another build of trelm as its argument to compare.
// Usage: bench_copy_on_screen [trelm binary]
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int small_files = 798;  // with "." and "..", a full window
constexpr int rounds = 15;
constexpr int settle_ms = 300;  // a screen that stays this long is the one the keys wait on
constexpr int quiet_after_copy_ms = 2000;
constexpr int longest_wait_ms = 30000;

struct Burst {
    std::size_t bytes = 0;
    int reads = 0;            // the terminal's reads, about one per paint
    double milliseconds = 0;  // from the start of the wait to the last byte
};

struct Round {
    Burst copy;
    double cpu_milliseconds = 0;  // user and system time of the whole run
};

// Reads what the program sends until it has been quiet for quiet_ms or the terminal closes.
Burst read_burst(int master, int quiet_ms) {
    Burst burst;
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::milliseconds(longest_wait_ms);
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, quiet_ms) <= 0) break;
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        burst.bytes += static_cast<std::size_t>(n);
        ++burst.reads;
        burst.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    return burst;
}

void write_file(const fs::path& path, std::size_t size, unsigned seed) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
    std::ofstream(path, std::ios::binary) << data;
}

void run_trelm(const std::string& binary, const fs::path& drive) {
    if (chdir((drive / "SRC").c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("NO_COLOR");
    setenv("TRELM_DRIVES", ("C=" + drive.string()).c_str(), 1);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

bool send(int master, const std::string& bytes) {
    return write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// One copy of All through the program; false when the program did not run as expected.
bool copy_round(const std::string& binary, const fs::path& drive, Round& round) {
    fs::remove_all(drive / "DST");
    fs::create_directories(drive / "DST");
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return false;
    if (pid == 0) run_trelm(binary, drive);
    read_burst(master, settle_ms);
    // F6, the destination, Enter, Left: the right window shows C:\DST; then Copy, All.
    send(master, "\033[17~");
    read_burst(master, settle_ms);
    send(master, "\\DST\r");
    read_burst(master, settle_ms);
    send(master, "\033ODca");
    read_burst(master, settle_ms);
    send(master, "y");
    round.copy = read_burst(master, quiet_after_copy_ms);
    send(master, "q");
    read_burst(master, settle_ms);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    round.cpu_milliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    close(master);
    std::size_t copied = static_cast<std::size_t>(
        std::distance(fs::directory_iterator(drive / "DST"), fs::directory_iterator{}));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && copied == small_files;
}

}  // namespace

int main(int argc, char** argv) {
    std::string binary = argc > 1 ? argv[1] : TRELM_BINARY;
    std::string made = support::make_temp_dir("trelm-bench-screen-");
    if (made.empty()) {
        std::fprintf(stderr, "bench_copy_on_screen: cannot make a temporary directory\n");
        return 1;
    }
    fs::path drive = made;
    fs::create_directories(drive / "SRC");
    char name[16];
    for (int i = 0; i < small_files; ++i) {
        std::snprintf(name, sizeof name, "F%d.DAT", 10000 + i);
        write_file(drive / "SRC" / name, 512 + static_cast<std::size_t>(i * 997) % 8192,
                   static_cast<unsigned>(i));
    }
    std::vector<Round> runs;
    for (int round = 0; round < rounds; ++round) {
        Round run;
        if (!copy_round(binary, drive, run)) {
            std::fprintf(stderr, "bench_copy_on_screen: the copy did not run as expected\n");
            fs::remove_all(drive);
            return 1;
        }
        runs.push_back(run);
    }
    fs::remove_all(drive);
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Round& run : runs) {
        wall.push_back(run.copy.milliseconds);
        cpu.push_back(run.cpu_milliseconds);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    const Burst& copy = runs.back().copy;
    std::printf("trelm in a terminal, Copy of All: %d small files, %d rounds\n", small_files,
                rounds);
    std::printf("%s\n", binary.c_str());
    std::printf("from Y to the last byte   best %6.1f ms   median %6.1f ms\n", wall.front(),
                wall[wall.size() / 2]);
    std::printf("processor time of a run   best %6.1f ms   median %6.1f ms\n", cpu.front(),
                cpu[cpu.size() / 2]);
    std::printf("sent during the copy      %6zu bytes in %d reads\n", copy.bytes, copy.reads);
    return 0;
}
