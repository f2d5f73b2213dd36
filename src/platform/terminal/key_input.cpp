#include "platform/terminal/key_input.h"

#include <curses.h>
#include <term.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/keyboard/key_decoding.h"

namespace terminal {

namespace {

constexpr wint_t escape = 27;
constexpr wint_t control_c = 3;
constexpr int sequence_wait_ms = 25;

std::optional<keyboard::PcKey> key_of_code(const CursesScreen& curses, int code) {
    for (const KeyCode& known : curses.keys) {
        if (known.code == code) return known.key;
    }
    return std::nullopt;
}

void add_key(CursesScreen& curses, int code, keyboard::PcKey key) {
    if (!key_of_code(curses, code)) curses.keys.push_back(KeyCode{code, key});
}

// A key code that no key of the terminal uses yet, for a sequence the entry lacks.
int free_key_code(int from) {
    for (int code = from;; ++code) {
        char* bound = keybound(code, 0);
        if (bound == nullptr) return code;
        std::free(bound);
    }
}

// After an Esc that came with more input at once: the rest of an escape sequence that curses
// does not know (CSI parameters up to the final byte, or one byte after SS3), or the key an Alt
// combination brought, all without a PC meaning.
void skip_rest_of_sequence(WINDOW* window, wint_t first) {
    wtimeout(window, sequence_wait_ms);
    wint_t next = 0;
    if (first == '[') {
        while (wget_wch(window, &next) == OK && next >= 0x20 && next < 0x40) {
        }
    } else if (first == 'O') {
        wget_wch(window, &next);
    }
    wtimeout(window, -1);
}

// True when the Esc just read stood alone; otherwise what followed it is passed over.
bool lone_escape(WINDOW* window) {
    nodelay(window, TRUE);
    wint_t next = 0;
    int result = wget_wch(window, &next);
    nodelay(window, FALSE);
    if (result == ERR) return true;
    if (result == OK) skip_rest_of_sequence(window, next);
    return false;
}

}  // namespace

void install_key_codes(CursesScreen& curses, bool linux_console) {
    curses.keys.clear();
    for (const keyboard::CapabilityKey& known : keyboard::capability_keys(linux_console)) {
        const char* sequence = tigetstr(known.capability);
        if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
        int code = key_defined(sequence);
        if (code > 0) add_key(curses, code, known.key);
    }
    int next_code = KEY_MAX + 1;
    for (const keyboard::SequenceKey& extra : keyboard::xterm_sequences()) {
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
    for (;;) {
        wint_t input = 0;
        errno = 0;
        int result = wget_wch(window, &input);
        if (result == ERR) {
            if (errno == EINTR) continue;
            return TerminalInput{TerminalInput::Kind::hang_up};
        }
        if (result == KEY_CODE_YES) {
            if (input == KEY_RESIZE) return TerminalInput{TerminalInput::Kind::resize};
            if (auto key = key_of_code(curses, static_cast<int>(input))) {
                return TerminalInput{TerminalInput::Kind::key, *key};
            }
            continue;
        }
        if (input == control_c) return TerminalInput{TerminalInput::Kind::interrupt};
        if (input == escape && !lone_escape(window)) continue;
        if (auto key = keyboard::character_key(static_cast<char32_t>(input))) {
            return TerminalInput{TerminalInput::Kind::key, *key};
        }
    }
}

}  // namespace terminal
