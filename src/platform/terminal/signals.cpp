#include "platform/terminal/signals.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files/names/unfinished_copies.h"

namespace terminal {

namespace {

// A signal handler receives nothing but the signal number, so the terminal it must put back is
// reached through this one pointer, set while the handlers are installed.
TerminalRestore* active_restore = nullptr;

struct HandledSignal {
    int number;
    bool takes_default;  // takes its default action after the restore
};

// Every signal whose default action ends the process, but for the real-time ones, which follow
// them in the handled order.
constexpr std::array<HandledSignal, fixed_signal_count> fixed_signals = {{
    {SIGINT, false}, {SIGTERM, false},  {SIGHUP, false},   {SIGQUIT, true}, {SIGPIPE, true},
    {SIGUSR1, true}, {SIGUSR2, true},   {SIGALRM, true},   {SIGSEGV, true}, {SIGBUS, true},
    {SIGFPE, true},  {SIGILL, true},    {SIGABRT, true},   {SIGSYS, true},  {SIGTRAP, true},
    {SIGXCPU, true}, {SIGXFSZ, true},   {SIGVTALRM, true}, {SIGPROF, true}, {SIGIO, true},
    {SIGPWR, true},  {SIGSTKFLT, true},
}};

int handled_count() {
    return fixed_signal_count + (SIGRTMAX - SIGRTMIN + 1);
}

HandledSignal handled_signal(int index) {
    if (index < fixed_signal_count) return fixed_signals[index];
    return {SIGRTMIN + index - fixed_signal_count, true};
}

// A copy still under its temporary name is removed before the terminal is given back.
void on_ending_signal(int) {
    files::remove_unfinished_copies();
    if (active_restore != nullptr) restore_terminal(*active_restore);
    _exit(0);
}

// Installed with SA_RESETHAND, so raising the signal again takes the default action once the
// handler returns and the signal is no longer blocked.
void on_default_signal(int number) {
    files::remove_unfinished_copies();
    if (active_restore != nullptr) restore_terminal(*active_restore);
    raise(number);
}

volatile std::sig_atomic_t continued = 0;

// Stops the process with its default action, the terminal given back first, and takes the
// terminal again when the process is continued. Installed without SA_RESTART, so a key that was
// awaited comes back from its wait and the screen is painted anew.
void on_stop_signal(int number) {
    int saved_errno = errno;
    bool taken = active_restore != nullptr && active_restore->screen_taken != 0;
    if (taken) restore_terminal(*active_restore);
    struct sigaction stop {};
    struct sigaction mine {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(number, &stop, &mine);
    sigset_t only;
    sigset_t before;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, &before);
    raise(number);  // here the process stands until it is continued
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(number, &mine, nullptr);
    if (taken && active_restore != nullptr) {
        retake_terminal(*active_restore);
        continued = 1;
    }
    errno = saved_errno;
}

struct sigaction action_for(const HandledSignal& handled) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (const HandledSignal& other : fixed_signals) {
        if (!other.takes_default) sigaddset(&action.sa_mask, other.number);
    }
    // A write of the restore to a closed pipe fails instead of ending the process half-way.
    sigaddset(&action.sa_mask, SIGPIPE);
    if (handled.takes_default) {
        action.sa_handler = on_default_signal;
        action.sa_flags = SA_RESETHAND;
    } else {
        action.sa_handler = on_ending_signal;
    }
    return action;
}

int index_of(int number) {
    for (int i = 0; i < fixed_signal_count; ++i) {
        if (fixed_signals[i].number == number) return i;
    }
    return -1;
}

}  // namespace

void install_exit_signals(ExitSignals& signals, TerminalRestore* restore) {
    active_restore = restore;
    for (int i = 0; i < handled_count(); ++i) {
        HandledSignal handled = handled_signal(i);
        struct sigaction action = action_for(handled);
        sigaction(handled.number, &action, &signals.previous[i]);
    }
    // A stop the process was started to ignore stays ignored.
    sigaction(SIGTSTP, nullptr, &signals.previous_stop);
    if (signals.previous_stop.sa_handler != SIG_IGN) {
        struct sigaction stop {};
        stop.sa_handler = on_stop_signal;
        sigemptyset(&stop.sa_mask);
        for (const HandledSignal& other : fixed_signals) {
            if (!other.takes_default) sigaddset(&stop.sa_mask, other.number);
        }
        sigaction(SIGTSTP, &stop, nullptr);
    }
    signals.installed = true;
}

bool take_continued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

void remove_exit_signals(ExitSignals& signals) {
    if (!signals.installed) return;
    for (int i = 0; i < handled_count(); ++i) {
        sigaction(handled_signal(i).number, &signals.previous[i], nullptr);
    }
    sigaction(SIGTSTP, &signals.previous_stop, nullptr);
    signals.installed = false;
    active_restore = nullptr;
}

void ignore_interrupts(ExitSignals& signals, bool ignore) {
    if (!signals.installed) return;
    for (int number : {SIGINT, SIGQUIT}) {
        struct sigaction action = action_for(fixed_signals[index_of(number)]);
        if (ignore) {
            action.sa_handler = SIG_IGN;
            action.sa_flags = 0;
        }
        sigaction(number, &action, nullptr);
    }
}

void reset_signals_for_child() {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace terminal
