#pragma once
// A pseudo-terminal for the terminal tests: the test holds the master side, the code under test
// reads and writes the slave side as it would a real terminal.
#include <string>
#include <string_view>

namespace pseudo_terminal {

struct Pty {
    int master = -1;
    int slave = -1;
};

// Opens a pseudo-terminal of the given size; master is non-blocking.
Pty open_pty(int rows, int columns);
void close_pty(Pty& pty);

void write_all(int fd, std::string_view bytes);

// Everything the master side can read now.
std::string drain(int fd);

// Reads from the master into collected until it holds wanted (searched from position from),
// or until timeout_ms have passed; true when wanted arrived.
bool read_until(int fd, std::string& collected, std::string_view wanted, int timeout_ms,
                std::size_t from = 0);

}  // namespace pseudo_terminal
