/*
 * Keeps two sets of terminal modes and bytes, one for the shell and one for the full screen, and
 * switches between them. capture_shell_modes comes first, because it sets the descriptor that the
 * other calls use. The capture calls do the copying ahead of time into fixed arrays, so the
 * switching calls allocate nothing.
 */
#include "platform/terminal/terminal_restore.h"

#include <unistd.h>

#include <algorithm>

namespace terminal {

void capture_shell_modes(TerminalRestore& restore, int fd) {
    restore.tty_fd = fd;
    // tcgetattr fails on a descriptor that is not a terminal; have_modes then stays false and no
    // modes are put back.
    restore.have_modes = tcgetattr(fd, &restore.shell_modes) == 0;
}

void set_reset_bytes(TerminalRestore& restore, std::string_view bytes) {
    restore.reset_length = std::min(bytes.size(), restore.reset_bytes.size());
    std::copy_n(bytes.begin(), restore.reset_length, restore.reset_bytes.begin());
}

namespace {

void send(int fd, const char* bytes, std::size_t length) {
    std::size_t sent = 0;
    while (sent < length) {
        ssize_t n = write(fd, bytes + sent, length - sent);
        // A partial write goes on with the remaining bytes, while an error or a count of zero ends
        // the loop, so that a terminal that has gone cannot hold up the exit.
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

void capture_screen_modes(TerminalRestore& restore, std::string_view take_bytes) {
    if (restore.tty_fd < 0) return;
    restore.have_screen_modes = tcgetattr(restore.tty_fd, &restore.screen_modes) == 0;
    restore.take_length = std::min(take_bytes.size(), restore.take_bytes.size());
    std::copy_n(take_bytes.begin(), restore.take_length, restore.take_bytes.begin());
}

void restore_terminal(const TerminalRestore& restore) {
    // The modes first: they matter most, and a write to a terminal that has gone may fail.
    restore_shell_modes(restore);
    if (restore.screen_taken && restore.tty_fd >= 0) {
        send(restore.tty_fd, restore.reset_bytes.data(), restore.reset_length);
    }
}

void retake_terminal(const TerminalRestore& restore) {
    if (restore.tty_fd < 0) return;
    // The modes go back before the entering bytes are sent, so those bytes already meet the full
    // screen's output settings.
    if (restore.have_screen_modes) tcsetattr(restore.tty_fd, TCSANOW, &restore.screen_modes);
    send(restore.tty_fd, restore.take_bytes.data(), restore.take_length);
}

void restore_shell_modes(const TerminalRestore& restore) {
    if (restore.have_modes) tcsetattr(restore.tty_fd, TCSANOW, &restore.shell_modes);
}

}  // namespace terminal
