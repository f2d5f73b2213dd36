#include "platform/terminal/curses_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "platform/terminal/key_input.h"

namespace terminal {

namespace {

constexpr int escape_delay_ms = 25;
// The terminal marks pasted text, so that it is never taken for keys.
constexpr const char* bracketed_paste_on = "\033[?2004h";
constexpr const char* bracketed_paste_off = "\033[?2004l";

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

// The cells always name both their colours; what lies beyond the 80x25 screen keeps the
// terminal's own.
ColourDepth colour_depth(bool colours_allowed) {
    if (!colours_allowed || !has_colors() || start_color() != OK) return ColourDepth::none;
    use_default_colors();
    return COLORS >= 16 ? ColourDepth::sixteen : ColourDepth::eight;
}

// The width of the terminal now, which may differ from what curses last saw while a child ran.
int current_columns(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return COLS;
}

int output_fd = -1;  // where write_padded sends a capability's bytes

int write_padded(int byte) {
    char c = static_cast<char>(byte);
    return write(output_fd, &c, 1) == 1 ? byte : EOF;
}

void clear_terminal(int fd) {
    std::string clear = capability("clear");
    if (clear.empty()) return;
    output_fd = fd;
    tputs(clear.c_str(), 1, write_padded);
    output_fd = -1;
}

void write_text(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(fd, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Whether the terminal line passes all eight bits of each input byte.
bool eight_bit_input(const termios& modes) {
    return (modes.c_cflag & CSIZE) == CS8 && (modes.c_iflag & ISTRIP) == 0;
}

// Input bytes keep their eighth bit, whatever the line was set to: UTF-8 and code page 437
// characters need it. Curses, which strips it on a seven-bit line, is told so too.
void keep_eighth_bit(int fd) {
    termios modes{};
    if (tcgetattr(fd, &modes) != 0 || eight_bit_input(modes)) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    tcsetattr(fd, TCSANOW, &modes);
    def_prog_mode();
    meta(stdscr, TRUE);
}

}  // namespace

::screen* open_screen(FILE* in, FILE* out, const char* term_name) {
    return newterm(term_name, out, in);
}

void start_screen(CursesScreen& curses, ::screen* opened, FILE* in, FILE* out,
                  bool colours_allowed) {
    curses.handle = opened;
    curses.in_fd = fileno(in);
    curses.out_fd = fileno(out);
    set_term(opened);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(escape_delay_ms);
    curses.input_pad = newpad(1, 1);
    keypad(curses.input_pad, TRUE);
    keep_eighth_bit(curses.in_fd);
    write_text(curses.out_fd, bracketed_paste_on);
    curses.input = InputDecoder{};
    curses.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    curses.depth = colour_depth(colours_allowed);
    curses.codes = read_terminal_codes();
    // The painter places the cursor and asks for the clear of the screen; curses never does
    // either on its own.
    leaveok(stdscr, TRUE);
    clearok(stdscr, FALSE);
    clearok(curscr, FALSE);
    clearok(newscr, FALSE);
    curses.suspended = false;
    install_key_codes(curses);
}

namespace {

// The painter leaves its attributes set; curses does not know them, so they go off here.
void attributes_off(const CursesScreen& curses) {
    write_text(curses.out_fd, curses.codes.sgr0 + capability("op"));
}

}  // namespace

void suspend_screen(CursesScreen& curses, bool clear) {
    if (curses.handle == nullptr || curses.suspended) return;
    attributes_off(curses);
    endwin();
    write_text(curses.out_fd, bracketed_paste_off);
    if (clear) clear_terminal(curses.out_fd);
    curses.suspended = true;
}

void resume_screen(CursesScreen& curses) {
    if (curses.handle == nullptr || !curses.suspended) return;
    curses.suspended = false;
    write_text(curses.out_fd, bracketed_paste_on);
}

void end_screen(CursesScreen& curses, bool clear_main_screen) {
    if (curses.handle == nullptr) return;
    if (!curses.suspended) {
        attributes_off(curses);
        endwin();
        write_text(curses.out_fd, bracketed_paste_off);
    }
    if (clear_main_screen && capability("rmcup").empty()) clear_terminal(curses.out_fd);
    delwin(curses.input_pad);
    delscreen(curses.handle);
    curses = CursesScreen{};
}

void set_key_modes(CursesScreen& curses, bool on) {
    if (curses.handle == nullptr) return;
    if (on) {
        reset_prog_mode();
        write_text(curses.out_fd, bracketed_paste_on);
    } else {
        write_text(curses.out_fd, bracketed_paste_off);
        reset_shell_mode();
    }
}

std::string reset_sequence(const CursesScreen& curses) {
    if (curses.handle == nullptr) return {};
    std::string bytes;
    std::string move = capability("cup");
    if (!move.empty()) bytes += tiparm(move.c_str(), LINES - 1, 0);
    for (const char* name : {"op", "sgr0", "cnorm", "rmkx", "rmcup"}) bytes += capability(name);
    return bytes + bracketed_paste_off;
}

std::string take_sequence(const CursesScreen& curses) {
    if (curses.handle == nullptr) return {};
    return capability("smcup") + capability("smkx") + bracketed_paste_on;
}

// Spaces to the full width wrap to a new line unless the cursor stood at the start of one, where
// the terminal holds the wrap back (xenl) and the carriage return cancels it.
std::string fresh_line_sequence(const CursesScreen& curses) {
    std::string bytes = capability("sgr0");
    if (tigetflag("am") > 0 && tigetflag("xenl") > 0) {
        bytes += std::string(current_columns(curses.out_fd), ' ');
        bytes += '\r';
        bytes += capability("el");
    } else {
        bytes += "\r\n";
    }
    return bytes;
}

std::string terminal_string(const char* name) {
    return capability(name);
}

}  // namespace terminal
