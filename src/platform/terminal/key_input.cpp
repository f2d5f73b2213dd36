#include "platform/terminal/key_input.h"

#include <curses.h>
#include <poll.h>
#include <term.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>

#include "platform/keyboard/key_decoding.h"

namespace terminal {

namespace {

constexpr int escape = 27;
constexpr int control_c = 3;
constexpr int sequence_wait_ms = 25;
constexpr int failures_at_end_of_input = 100;

std::optional<keyboard::PcKey> key_of_code(const CursesScreen& curses, int code) {
    for (const CursesKey& known : curses.keys) {
        if (known.code == code) return known.key;
    }
    return std::nullopt;
}

void add_key(CursesScreen& curses, int code, keyboard::PcKey key) {
    if (!key_of_code(curses, code)) curses.keys.push_back(CursesKey{code, key});
}

// A key code that no key of the terminal uses yet, for a sequence the entry lacks.
int free_key_code(int from) {
    for (int code = from;; ++code) {
        char* bound = keybound(code, 0);
        if (bound == nullptr) return code;
        std::free(bound);
    }
}

// One byte or key code, waiting at most wait_ms (0: only what is there); ERR when none came.
int read_code(WINDOW* window, int wait_ms) {
    wtimeout(window, wait_ms);
    int code = wgetch(window);
    wtimeout(window, -1);
    return code;
}

// After an Esc that came with more input at once: the rest of an escape sequence that curses
// does not know (CSI parameters up to the final byte, or one byte after SS3), or the key an Alt
// combination brought, all without a PC meaning.
void skip_rest_of_sequence(WINDOW* window, int first) {
    if (first == '[') {
        for (int next = read_code(window, sequence_wait_ms); next >= 0x20 && next < 0x40;
             next = read_code(window, sequence_wait_ms)) {
        }
    } else if (first == 'O') {
        read_code(window, sequence_wait_ms);
    }
}

// True when the Esc just read stood alone; otherwise what followed it is passed over.
bool lone_escape(WINDOW* window) {
    int next = read_code(window, 0);
    if (next == ERR) return true;
    if (next < KEY_MIN) skip_rest_of_sequence(window, next);
    return false;
}

// The character that starts with the byte lead: the bytes of a UTF-8 character gathered, or a
// byte of the locale's own character set. Nothing for bytes that form no character; a byte that
// breaks off a character is read again as the start of the next.
std::optional<char32_t> read_character(WINDOW* window, int lead, bool utf8) {
    if (lead < 0x80) return static_cast<char32_t>(lead);
    if (!utf8) {
        wint_t wide = btowc(lead);
        if (wide == WEOF) return std::nullopt;
        return static_cast<char32_t>(wide);
    }
    std::size_t length =
        static_cast<std::size_t>(keyboard::utf8_length(static_cast<uint8_t>(lead)));
    std::string bytes(1, static_cast<char>(lead));
    while (bytes.size() < length) {
        int next = read_code(window, sequence_wait_ms);
        if (next == ERR) return std::nullopt;
        if (next >= KEY_MIN || !keyboard::utf8_continuation(static_cast<uint8_t>(next))) {
            ungetch(next);
            return std::nullopt;
        }
        bytes += static_cast<char>(next);
    }
    return keyboard::utf8_code_point(bytes);
}

// Whether the terminal's input has gone: hung up, closed, or no longer a descriptor.
bool input_gone(int fd) {
    pollfd input{fd, POLLIN, 0};
    if (poll(&input, 1, 0) < 0) return errno != EINTR;
    return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

void install_key_codes(CursesScreen& curses) {
    curses.keys.clear();
    keyboard::ShiftedKeys shifted = keyboard::shifted_keys_of(terminal_string("kf13"));
    for (const keyboard::CapabilityKey& known : keyboard::capability_keys(shifted)) {
        const char* sequence = tigetstr(known.capability);
        if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
        int code = key_defined(sequence);
        if (code > 0) add_key(curses, code, known.key);
    }
    int next_code = KEY_MAX + 1;
    for (const keyboard::SequenceKey& extra : keyboard::sent_sequences()) {
        int code = key_defined(extra.sequence);
        if (code == 0) {
            code = free_key_code(next_code);
            if (define_key(extra.sequence, code) != OK) continue;
            next_code = code + 1;
        }
        if (code > 0) add_key(curses, code, extra.key);
    }
}

TerminalInput read_input(CursesScreen& curses) {
    WINDOW* window = curses.suspended ? curses.input_pad : stdscr;
    // Only input that has gone, or that fails again and again, ends the reading; a signal
    // merely interrupts it.
    int failures = 0;
    for (;;) {
        errno = 0;
        int code = wgetch(window);
        if (code == ERR) {
            if (errno == EINTR) continue;
            if (input_gone(curses.in_fd) || ++failures >= failures_at_end_of_input) {
                return TerminalInput{TerminalInput::Kind::hang_up};
            }
            continue;
        }
        failures = 0;
        if (code == KEY_RESIZE) return TerminalInput{TerminalInput::Kind::resize};
        if (code >= KEY_MIN) {
            if (auto key = key_of_code(curses, code))
                return TerminalInput{TerminalInput::Kind::key, *key};
            continue;
        }
        if (code == control_c) return TerminalInput{TerminalInput::Kind::interrupt};
        if (code == escape && !lone_escape(window)) continue;
        std::optional<char32_t> character = read_character(window, code, curses.utf8);
        if (!character) continue;
        if (auto key = keyboard::character_key(*character)) {
            return TerminalInput{TerminalInput::Kind::key, *key};
        }
    }
}

}  // namespace terminal
