#pragma once
// What puts the terminal back as trelm found it, prepared in advance so that a signal handler
// can do it with nothing but write() and tcsetattr().
#include <termios.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace terminal {

struct TerminalRestore {
    int tty_fd = -1;        // the descriptor whose modes were saved
    termios shell_modes{};  // the modes the terminal had before trelm took it
    bool have_modes = false;
    std::array<char, 512> reset_bytes{};  // leaves the full screen: colours, cursor, keypad
    std::size_t reset_length = 0;
    volatile std::sig_atomic_t screen_taken = 0;  // the full screen is on, so send reset_bytes
    // What takes the terminal again after trelm was stopped and continued: the modes of the full
    // screen and the bytes that enter it.
    termios screen_modes{};
    bool have_screen_modes = false;
    std::array<char, 128> take_bytes{};
    std::size_t take_length = 0;
};

// Saves the modes of fd if it is a terminal.
void capture_shell_modes(TerminalRestore& restore, int fd);

// Keeps the bytes that leave the full screen (cut to the space there is).
void set_reset_bytes(TerminalRestore& restore, std::string_view bytes);

// Keeps the modes the full screen has now and the bytes that enter it.
void capture_screen_modes(TerminalRestore& restore, std::string_view take_bytes);

// Sends the reset bytes if the full screen is on and puts the saved modes back. Safe inside a
// signal handler.
void restore_terminal(const TerminalRestore& restore);

// Puts the full screen's modes back and enters it again, after restore_terminal. Safe inside a
// signal handler.
void retake_terminal(const TerminalRestore& restore);

// Puts the saved modes back.
void restore_shell_modes(const TerminalRestore& restore);

}  // namespace terminal
