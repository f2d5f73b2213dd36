/*
 * Gives the tests both ends of a pseudo-terminal as plain descriptors, which the caller releases
 * through close_pty. Output is gathered from the master, where drain takes what has arrived and
 * read_until alternates searching, polling and draining. The text stays in the caller's string, so
 * a later search can start past an earlier match.
 */
#include "unit/platform/terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>

namespace pseudo_terminal {

Pty open_pty(int rows, int columns) {
    Pty pty;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&pty.master, &pty.slave, nullptr, nullptr, &size) != 0) return Pty{};
    // drain stops when read has nothing more to give; a blocking master would hold it there
    // instead.
    fcntl(pty.master, F_SETFL, fcntl(pty.master, F_GETFL) | O_NONBLOCK);
    return pty;
}

void close_pty(Pty& pty) {
    if (pty.master >= 0) close(pty.master);
    if (pty.slave >= 0) close(pty.slave);
    // Back to -1, so closing the same pair again does nothing.
    pty = Pty{};
}

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string drain(int fd) {
    std::string collected;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return collected;
        collected.append(buffer, static_cast<std::size_t>(n));
    }
}

bool read_until(int fd, std::string& collected, std::string_view wanted, int timeout_ms,
                std::size_t from) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (collected.find(wanted, from) != std::string::npos) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) > 0) collected += drain(fd);
        // Last bytes may come with the hang-up, so they are collected before the final search.
        if (ready.revents & (POLLHUP | POLLERR)) {
            collected += drain(fd);
            return collected.find(wanted, from) != std::string::npos;
        }
    }
}

}  // namespace pseudo_terminal
