/*
 * Feeds what curses reads into the input decoder and turns the decoder's events into results for
 * the caller. The key table must be filled by install_key_codes first, because feed_code looks
 * each key code up there before it falls back to the code's single byte. Events that
 * take_typed_ahead leaves in the decoder's queue are the first that read_input returns.
 */
#include "platform/terminal/key_input.h"

#include <curses.h>
#include <poll.h>
#include <term.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/keyboard/key_decoding.h"
#include "platform/terminal/signals.h"

namespace terminal {

namespace {

constexpr int failures_at_end_of_input = 100;

std::optional<keyboard::PcKey> key_of_code(const CursesScreen& curses, int code) {
    for (const CursesKey& known : curses.keys) {
        if (known.code == code) return known.key;
    }
    return std::nullopt;
}

// The first entry for a code wins, so the terminal's own capabilities, added first, take
// precedence over the extra sequences.
void add_key(CursesScreen& curses, int code, keyboard::PcKey key) {
    if (!key_of_code(curses, code)) curses.keys.push_back(CursesKey{code, key});
}

// A key code that no key of the terminal uses yet, for a sequence the entry lacks.
int free_key_code(int from) {
    // keybound returns an allocated string that must be freed, or null when the code has no
    // sequence bound to it.
    for (int code = from;; ++code) {
        char* bound = keybound(code, 0);
        if (bound == nullptr) return code;
        std::free(bound);
    }
}

// The byte of a key the terminal's entry names by a single byte (the Linux console's Ctrl-Z,
// named kspd), which no key table need know: it arrives as that byte.
std::optional<uint8_t> single_byte_of(int code) {
    char* bound = keybound(code, 0);
    if (bound == nullptr) return std::nullopt;
    std::optional<uint8_t> byte;
    if (bound[0] != '\0' && bound[1] == '\0') byte = static_cast<uint8_t>(bound[0]);
    std::free(bound);
    return byte;
}

void feed_code(CursesScreen& curses, int code) {
    if (auto key = key_of_code(curses, code)) return feed_key(curses.input, *key);
    if (auto byte = single_byte_of(code)) return feed_byte(curses.input, *byte);
    // A key without a meaning is still fed, because it ends any sequence or character the decoder
    // was gathering.
    feed_key(curses.input, keyboard::PcKey{}, false);
}

TerminalInput input_of(const KeyEvent& event) {
    switch (event.kind) {
        case KeyEvent::Kind::interrupt:
            return TerminalInput{TerminalInput::Kind::interrupt};
        case KeyEvent::Kind::pasted:
            return TerminalInput{TerminalInput::Kind::pasted, event.key};
        case KeyEvent::Kind::key:
            break;
    }
    return TerminalInput{TerminalInput::Kind::key, event.key};
}

// Whether the terminal's input has gone: hung up, closed, or no longer a descriptor.
bool input_gone(int fd) {
    pollfd input{fd, POLLIN, 0};
    // A poll broken off by a signal says nothing about the input, so it counts as still there.
    if (poll(&input, 1, 0) < 0) return errno != EINTR;
    return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// A code from curses, a byte or a key it decoded, into the decoder.
void feed_curses_code(CursesScreen& curses, int code) {
    // Curses key codes begin above 255, so a smaller value is a raw byte.
    if (code >= KEY_MIN) {
        feed_code(curses, code);
    } else {
        feed_byte(curses.input, static_cast<uint8_t>(code));
    }
}

}  // namespace

void install_key_codes(CursesScreen& curses) {
    curses.keys.clear();
    keyboard::ShiftedKeys shifted = keyboard::shifted_keys_of(terminal_string("kf13"));
    for (const keyboard::CapabilityKey& known : keyboard::capability_keys(shifted)) {
        const char* sequence = tigetstr(known.capability);
        // tigetstr gives null for a capability the entry lacks and -1 for a name that is no string
        // capability.
        if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
        int code = key_defined(sequence);
        if (code > 0) add_key(curses, code, known.key);
    }
    // Codes above KEY_MAX keep clear of the ones curses defines itself.
    int next_code = KEY_MAX + 1;
    for (const keyboard::SequenceKey& extra : keyboard::sent_sequences()) {
        int code = key_defined(extra.sequence);
        if (code == 0) {
            code = free_key_code(next_code);
            if (define_key(extra.sequence, code) != OK) continue;
            next_code = code + 1;
        }
        // A negative code means the sequence conflicts with a longer one already bound, so it gets
        // no entry.
        if (code > 0) add_key(curses, code, extra.key);
    }
}

TerminalInput read_input(CursesScreen& curses) {
    // wgetch refreshes a changed window before it reads, which does not happen with a pad, so a
    // suspended screen is not drawn.
    WINDOW* window = curses.suspended ? curses.input_pad : stdscr;
    curses.input.utf8 = curses.utf8;
    // Only input that has gone, or that fails again and again, ends the reading; a signal
    // merely interrupts it.
    int failures = 0;
    for (;;) {
        KeyEvent event;
        if (take_event(curses.input, event)) return input_of(event);
        int wait_ms = pause_wait_ms(curses.input);
        // Cleared so that an EINTR left from an earlier call is not taken for this read's result.
        errno = 0;
        wtimeout(window, wait_ms);
        int code = wgetch(window);
        wtimeout(window, -1);
        if (code == ERR) {
            if (errno == EINTR && take_continued()) {
                return TerminalInput{TerminalInput::Kind::continued};
            }
            if (errno == EINTR) continue;
            if (input_gone(curses.in_fd)) return TerminalInput{TerminalInput::Kind::hang_up};
            // With a time limit, ERR means the wait ran out, which the decoder takes as a pause.
            // Without one (-1), ERR is a failure, and 100 of them with no code read in between
            // count as a hang-up.
            if (wait_ms >= 0) {
                feed_pause(curses.input);
            } else if (++failures >= failures_at_end_of_input) {
                return TerminalInput{TerminalInput::Kind::hang_up};
            }
            continue;
        }
        failures = 0;
        // The decoder is left as it is, so a half-read sequence goes on at the next call.
        if (code == KEY_RESIZE) return TerminalInput{TerminalInput::Kind::resize};
        feed_curses_code(curses, code);
    }
}

TypedAhead take_typed_ahead(CursesScreen& curses) {
    TypedAhead typed;
    if (curses.suspended) return typed;
    curses.input.utf8 = curses.utf8;
    wtimeout(stdscr, 0);
    for (int code; (code = wgetch(stdscr)) != ERR;) {
        if (code == KEY_RESIZE) {
            typed.resized = true;
        } else {
            feed_curses_code(curses, code);
        }
    }
    wtimeout(stdscr, -1);
    // Only a pending Esc has a wait of 0. A half-read sequence or paste stays open for the bytes
    // still to come.
    if (pause_wait_ms(curses.input) == 0) feed_pause(curses.input);
    for (const KeyEvent& event : curses.input.events) {
        // The interrupt stays in the queue, so read_input still returns it later.
        if (event.kind == KeyEvent::Kind::interrupt) typed.interrupted = true;
    }
    return typed;
}

// With Ctrl-C, a pasted 'a' and a typed 'b' queued, this gives 'b', or 'a' when pasted_too is set.
std::optional<keyboard::PcKey> first_typed_key(const CursesScreen& curses, bool pasted_too) {
    for (const KeyEvent& event : curses.input.events) {
        if (event.kind == KeyEvent::Kind::key) return event.key;
        if (event.kind == KeyEvent::Kind::pasted && pasted_too) return event.key;
    }
    return std::nullopt;
}

}  // namespace terminal
