#include "platform/terminal/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cassert>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files/names/unfinished_copies.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/handover.h"
#include "platform/terminal/host_console.h"
#include "platform/terminal/key_input.h"
#include "platform/terminal/painter.h"
#include "platform/terminal/screen_layout.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/teletype.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/usable_terminal.h"
#include "platform/terminal/work_pace.h"

namespace terminal {

struct TerminalState {
    explicit TerminalState(video::Video& shown) : screen(shown) {}
    video::Video& screen;
    CursesScreen curses;
    Painter painter;
    WorkPace pace;  // when the screen and the keys are next looked at while the program works
    TerminalRestore restore;
    ExitSignals signals;
    Cells handed_over{};             // the cells as last shown below a child's output
    HostConsoleFilter host_console;  // keeps escape sequences off the user's terminal
    int mode = 3;                    // the video mode: 2 while a child program has the terminal
    std::string refusal;             // why the terminal will not do; empty when it will
    NameLineSetting name_setting = NameLineSetting::below_screen;  // TRELM_HOSTNAMES
    std::string host_name;           // the host path of the entry pointed at; empty for none
    bool host_name_changed = false;  // since the screen was last shown
    ::screen* opened = nullptr;      // the screen curses opened, until it starts
    int entry_colours = 0;           // the count of colours the terminal's entry gives
    bool started = false;
    bool line_input = false;    // a line prompt reads: pasted text is typed into it
    bool notice_shown = false;  // the terminal shows the notice that it is too small
};

namespace {

constexpr int child_mode = 2;
constexpr std::string_view control_c_echo = "^C\r\n";

void write_bytes(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool colours_allowed() {
    const char* no_colour = std::getenv("NO_COLOR");
    return no_colour == nullptr || *no_colour == '\0';
}

// Curses reads the terminal's entry once, here, and the refusal is judged on what it read. The
// terminal keeps the shell's modes, and is sent nothing, until the first key is awaited.
void open_terminal(TerminalState& state) {
    state.refusal = stream_refusal();
    if (!state.refusal.empty()) return;
    // Only the character set follows the user's locale: figures and sort order stay those of the
    // C library's own locale whatever the environment says.
    std::setlocale(LC_CTYPE, "");
    std::fflush(stdout);
    capture_shell_modes(state.restore, STDOUT_FILENO);
    state.opened = open_screen(stdin, stdout);
    restore_shell_modes(state.restore);
    state.refusal = entry_refusal(state.opened != nullptr);
    if (state.opened != nullptr) state.entry_colours = entry_colours();
}

void start_curses(TerminalState& state) {
    assert(state.opened != nullptr && state.refusal.empty());
    start_screen(state.curses, state.opened, stdin, stdout, colours_allowed());
    state.opened = nullptr;
    set_reset_bytes(state.restore, reset_sequence(state.curses));
    capture_screen_modes(state.restore, take_sequence(state.curses));
    state.restore.screen_taken = 1;
    state.started = true;
    if (state.mode == child_mode) {
        suspend_screen(state.curses);
        state.restore.screen_taken = 0;
    }
}

void end_curses(TerminalState& state, bool clear_main_screen = false) {
    if (!state.started) return;
    state.restore.screen_taken = 0;
    end_screen(state.curses, clear_main_screen);
    restore_shell_modes(state.restore);
    state.started = false;
}

// Every way out that is not Quit: a copy still unfinished goes first.
[[noreturn]] void leave(TerminalState& state, std::string_view farewell) {
    files::remove_unfinished_copies();
    end_curses(state);
    write_bytes(farewell);
    remove_exit_signals(state.signals);
    std::exit(0);
}

// Whether writes to the terminal can no longer arrive: it hung up or the descriptor is gone.
bool output_gone(int fd) {
    pollfd output{fd, POLLOUT, 0};
    if (poll(&output, 1, 0) < 0) return false;
    return (output.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void show_screen(TerminalState& state) {
    ScreenLayout layout = current_layout(state.name_setting);
    if (!layout.fits) {
        paint_size_notice();
        invalidate(state.painter);
    } else {
        paint(state.painter, state.screen, state.curses, layout, state.host_name);
    }
    state.notice_shown = !layout.fits;
    state.screen.changed = false;
    state.host_name_changed = false;
    looked(state.pace, WorkClock::now());
}

// The terminal's size or its screen changed behind the painter's back: all of it goes again.
void repaint_all(TerminalState& state) {
    invalidate(state.painter);
    set_reset_bytes(state.restore, reset_sequence(state.curses));
}

// While the program works: the keys typed meanwhile are taken in (Ctrl-C ends the program at
// once), and the screen is shown when it changed.
void look_at_work(TerminalState& state) {
    TypedAhead typed = take_typed_ahead(state.curses);
    if (typed.interrupted) leave(state, control_c_echo);
    bool anew = typed.resized || take_continued();
    if (anew) repaint_all(state);
    // The notice that the terminal is too small stands until it is resized.
    if (state.notice_shown && too_small() && !anew) return;
    if (state.screen.changed || state.host_name_changed || !state.painter.valid) {
        show_screen(state);
    }
}

keyboard::PcKey wait_on_screen(TerminalState& state) {
    for (;;) {
        if (take_continued()) invalidate(state.painter);
        show_screen(state);
        if (output_gone(state.curses.out_fd)) leave(state, "");
        TerminalInput input = read_input(state.curses);
        switch (input.kind) {
            case TerminalInput::Kind::key:
                if (!too_small()) return input.key;
                break;
            case TerminalInput::Kind::pasted:
                if (state.line_input && !too_small()) return input.key;
                break;
            case TerminalInput::Kind::resize:
            case TerminalInput::Kind::continued:
                repaint_all(state);
                break;
            case TerminalInput::Kind::interrupt:
                leave(state, control_c_echo);
            case TerminalInput::Kind::hang_up:
                leave(state, "");
        }
    }
}

// In video mode 2 the program's message goes on its own line below the child's output, and the
// key is read there without the full screen.
keyboard::PcKey wait_beside_child(TerminalState& state) {
    std::string text = text_of_changed_rows(state.screen, state.handed_over, state.curses.utf8);
    if (!text.empty()) write_bytes(fresh_line_sequence(state.curses) + text);
    set_key_modes(state.curses, true);
    for (;;) {
        TerminalInput input = read_input(state.curses);
        switch (input.kind) {
            case TerminalInput::Kind::key:
                set_key_modes(state.curses, false);
                if (!text.empty()) write_bytes("\r\n");
                return input.key;
            case TerminalInput::Kind::pasted:
                break;
            case TerminalInput::Kind::resize:
            case TerminalInput::Kind::continued:
                break;
            case TerminalInput::Kind::interrupt:
                leave(state, control_c_echo);
            case TerminalInput::Kind::hang_up:
                leave(state, "");
        }
    }
}

}  // namespace

TerminalFront::TerminalFront(video::Video& screen)
    : state(std::make_unique<TerminalState>(screen)) {
    install_exit_signals(state->signals, &state->restore);
    state->name_setting = name_line_setting(std::getenv("TRELM_HOSTNAMES"));
    open_terminal(*state);
    looked(state->pace, WorkClock::now());
}

// The program has ended through Quit: the screen it leaves is blank with the cursor at the top.
// A screen opened but never started is left to the end of the process, as freeing it would send
// what curses prepared for the start.
TerminalFront::~TerminalFront() {
    end_curses(*state, true);
    remove_exit_signals(state->signals);
}

keyboard::PcKey TerminalFront::wait_key() {
    if (!state->started) start_curses(*state);
    if (state->mode == child_mode) return wait_beside_child(*state);
    return wait_on_screen(*state);
}

// Curses starts at work too once the program has drawn on the screen, so that a long start shows.
void TerminalFront::at_work() {
    TerminalState& s = *state;
    if (s.mode == child_mode) return;
    if (!s.started && !s.screen.changed) return;
    if (!look_due(s.pace, WorkClock::now())) return;
    if (!s.started) start_curses(s);
    look_at_work(s);
}

// The keys were taken in at the last look at work, so asking costs nothing.
std::optional<keyboard::PcKey> TerminalFront::peek_key() {
    TerminalState& s = *state;
    if (!s.started || s.mode == child_mode) return std::nullopt;
    return first_typed_key(s.curses, s.line_input);
}

void TerminalFront::console_output(uint8_t byte) {
    if (state->started && state->mode != child_mode) {
        teletype_output(state->screen, byte);
    } else if (pass_to_host(state->host_console, byte)) {
        char c = static_cast<char>(byte);
        write_bytes(std::string_view(&c, 1));
    }
}

void TerminalFront::line_input(bool reading) {
    state->line_input = reading;
}

void TerminalFront::host_name_line(std::string_view host_path) {
    if (state->host_name == host_path) return;
    state->host_name = host_path;
    state->host_name_changed = true;
}

void TerminalFront::mode_changed(int mode) {
    TerminalState& s = *state;
    if (mode == child_mode && s.mode != child_mode) {
        if (s.started) {
            if (s.screen.changed || s.host_name_changed) show_screen(s);
            suspend_screen(s.curses, screen_cleared(s.screen));
            s.restore.screen_taken = 0;
        }
        ignore_interrupts(s.signals, true);
        s.handed_over = s.screen.cells;
    } else if (mode != child_mode && s.mode == child_mode) {
        ignore_interrupts(s.signals, false);
        if (s.started) {
            resume_screen(s.curses);
            s.restore.screen_taken = 1;
            invalidate(s.painter);
            show_screen(s);
        }
    }
    s.mode = mode;
}

void TerminalFront::terminate() {
    leave(*state, "");
}

const std::string& TerminalFront::refusal() const {
    return state->refusal;
}

bool TerminalFront::has_colours() const {
    return colours_allowed() && state->entry_colours >= 8;
}

}  // namespace terminal
