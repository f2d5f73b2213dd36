/*
 * Gives the benches a running machine without a user, and helpers for timing, test files and child
 * processes. start_machine starts the platform over one root directory as drive C and installs it;
 * start_program_heap then lays out the heap and prepares the screen. A front that is asked for a
 * key or told to terminate ends the process with 1, so a bench cannot hang on input.
 */
#include "bench_machine.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "dos/heap.h"
#include "dos/segment.h"
#include "screen/screen.h"

extern char** environ;

namespace bench {

keyboard::PcKey QuietFront::wait_key() {
    std::fprintf(stderr, "%s\n", complaint_);
    std::exit(1);
}

void QuietFront::terminate() {
    std::exit(1);
}

bool start_machine(platform::Platform& machine, platform::Front& front,
                   const std::filesystem::path& root) {
    // Only addresses are kept here and in install below, so front and machine must outlive their
    // use.
    machine.front = &front;
    platform::Settings settings;
    settings.drives = "C=" + root.string();
    settings.working_directory = root.string();
    std::string message;
    if (!platform::start(machine, settings, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return false;
    }
    platform::install(&machine);
    return true;
}

void start_program_heap() {
    constexpr uint16_t stack_top = 0xFFF8;
    constexpr uint16_t stack_reserve = 1024;
    // The heap runs from its start offset up to 0xFBF8, which is 0xFFF8 less the 1024 bytes kept
    // for the stack.
    dos::heap_init(dos::heap_start_offset,
                   static_cast<uint16_t>(stack_top - stack_reserve - dos::heap_start_offset));
    screen::init_screen();
    screen::define_screen_windows();
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void write_file(const std::filesystem::path& path, std::size_t size, unsigned seed) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(std::min<std::size_t>(size, 1 << 20));
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
    // Repeats the one block of at most 1 MiB: 2.5 MiB goes out as 1, 1 and 0.5. Size 0 leaves an
    // empty file.
    while (size > 0) {
        std::size_t n = std::min(size, block.size());
        out.write(block.data(), static_cast<std::streamsize>(n));
        size -= n;
    }
}

// Needs at least one argument, the program, which is looked up in PATH. The result -1 covers both
// a failed spawn and a child ended by a signal.
int run_command(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
