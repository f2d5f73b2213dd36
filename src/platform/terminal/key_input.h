#pragma once
// Key presses from the terminal as DOS console input delivers them: ncurses decodes the
// terminal's sequences into key codes, a table turns those into PC keys, and the input decoder
// passes over what has no PC meaning and tells pasted text from typed keys.
#include <optional>

#include "platform/keyboard/keyboard.h"
#include "platform/terminal/curses_screen.h"

namespace terminal {

struct TerminalInput {
    enum class Kind {
        key,
        pasted,
        resize,
        continued,
        interrupt,
        hang_up
    };  // continued: after a stop
    Kind kind = Kind::key;
    keyboard::PcKey key{};  // for Kind::key and Kind::pasted
};

// Fills the curses's key table from the terminal's entry, looked up at run time, and registers
// the sequences of common terminals that the entry lacks. Shift-F1 to Shift-F10 are the entry's
// F11 to F20 or F13 to F22, as its own F13 shows.
void install_key_codes(CursesScreen& curses);

// Waits for the next key with a PC meaning, a character of pasted text, a resize of the
// terminal, Ctrl-C, or the end of the input. Reads from the screen, or from the input pad while the
// curses is suspended.
TerminalInput read_input(CursesScreen& curses);

// What came in while the program worked.
struct TypedAhead {
    bool resized = false;      // the terminal changed its size
    bool interrupted = false;  // Ctrl-C was among the keys
};

// Takes in, without waiting, what the terminal has sent while the program works: its keys are
// decoded and wait for the next read_input, as keys typed ahead wait on a PC. A lone Esc counts
// at once. Never while curses is suspended.
TypedAhead take_typed_ahead(CursesScreen& curses);

// The oldest key typed ahead and not yet read, left in place; pasted text counts only when
// pasted_too. Ctrl-C is never one.
std::optional<keyboard::PcKey> first_typed_key(const CursesScreen& curses, bool pasted_too);

}  // namespace terminal
