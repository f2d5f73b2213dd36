// What painting costs a copy: trelm runs in a pseudo-terminal (xterm-256color, 80x25, UTF-8) and
// copies All of a directory of 798 small files of mixed sizes (the most one window lists) to the
// other window, which is then read again. The figures are the time from the answer Y to the last
// byte of the screen after the copy, the bytes and reads the terminal received meanwhile, and the
// processor time of the whole run (start, copy and Quit), best of several rounds. Run it with
// another build of trelm as its argument to compare.
// Usage: bench_copy_on_screen [trelm binary]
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

#include "support/bench_machine.h"
#include "support/temp_dir.h"
#include "support/terminal_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int small_files = 798;  // with "." and "..", a full window
constexpr int rounds = 15;
constexpr int settle_ms = 300;  // a screen that stays this long is the one the keys wait on
constexpr int quiet_after_copy_ms = 2000;
constexpr int longest_wait_ms = 30000;

struct Round {
    bench::Burst copy;
    double cpu_milliseconds = 0;  // user and system time of the whole run
};

bool send(int master, const std::string& bytes) {
    return write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// One copy of All through the program; false when the program did not run as expected.
bool copy_round(const std::string& binary, const fs::path& drive, Round& round) {
    fs::remove_all(drive / "DST");
    fs::create_directories(drive / "DST");
    int master = -1;
    pid_t pid = bench::start_in_terminal(binary, drive, drive / "SRC", 25, master);
    if (pid < 0) return false;
    bench::read_burst(master, settle_ms, longest_wait_ms);
    // F6, the destination, Enter, Left: the right window shows C:\DST; then Copy, All.
    send(master, "\033[17~");
    bench::read_burst(master, settle_ms, longest_wait_ms);
    send(master, "\\DST\r");
    bench::read_burst(master, settle_ms, longest_wait_ms);
    send(master, "\033ODca");
    bench::read_burst(master, settle_ms, longest_wait_ms);
    send(master, "y");
    round.copy = bench::read_burst(master, quiet_after_copy_ms, longest_wait_ms);
    send(master, "q");
    bench::read_burst(master, settle_ms, longest_wait_ms);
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
        bench::write_file(drive / "SRC" / name, 512 + static_cast<std::size_t>(i * 997) % 8192,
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
    const bench::Burst& copy = runs.back().copy;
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
