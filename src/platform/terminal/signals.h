#pragma once
// How trelm ends on a signal: SIGINT, SIGTERM and SIGHUP put the terminal back and end the
// process with exit code 0; every other signal whose default ends the process (SIGQUIT, SIGPIPE,
// the user, timer, profiling, limit and real-time signals and the crash signals) puts the
// terminal back and then takes its default action, so the parent sees the signal. Each of them
// first removes a copy still under its temporary name.
// While a child program runs, trelm ignores SIGINT and SIGQUIT so that Ctrl-C stops the child.
// SIGTSTP (a stop asked for from outside) gives the terminal back before trelm stops, and takes
// it again when trelm is continued; the screen is then painted anew.
#include <signal.h>

#include <array>

#include "platform/terminal/terminal_restore.h"

namespace terminal {

constexpr int fixed_signal_count = 22;  // the handled signals before the real-time ones
constexpr int most_handled_signals = fixed_signal_count + 64;

struct ExitSignals {
    std::array<struct sigaction, most_handled_signals> previous{};  // restored on removal
    struct sigaction previous_stop {};                              // SIGTSTP's, the same
    bool installed = false;
};

// Installs the handlers; they restore through restore, which must outlive the installation.
void install_exit_signals(ExitSignals& signals, TerminalRestore* restore);
void remove_exit_signals(ExitSignals& signals);

// True once after trelm was stopped and continued with the full screen on: it is to be painted
// anew.
bool take_continued();

// Ignores SIGINT and SIGQUIT while a child has the terminal, or takes them back.
void ignore_interrupts(ExitSignals& signals, bool ignore);

// To be called in a child process between fork and exec: SIGINT and SIGQUIT get their default
// action again (an ignored signal stays ignored across exec) and no signal is blocked.
void reset_signals_for_child();

}  // namespace terminal
