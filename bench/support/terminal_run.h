#pragma once
// What the benchmarks that run the program in a pseudo-terminal share: starting it there and
// reading what it sends.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace bench {

struct Burst {
    std::size_t bytes = 0;
    int reads = 0;            // the terminal's reads, about one per paint
    double milliseconds = 0;  // from the start of the wait to the last byte
    bool ended = false;       // the terminal closed: the program ended
};

// Starts the binary in a pseudo-terminal of 80 columns and that many rows (xterm-256color,
// UTF-8), with C: on drive and the given directory as its working one; the child's id, with
// master its terminal's end, or -1 when it could not start.
pid_t start_in_terminal(const std::string& binary, const std::filesystem::path& drive,
                        const std::filesystem::path& directory, unsigned short rows, int& master);

// Reads what the program sends until it has been quiet for quiet_ms, the terminal closes or
// longest_ms have passed.
Burst read_burst(int master, int quiet_ms, int longest_ms);

}  // namespace bench
