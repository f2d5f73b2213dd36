#pragma once
// Key presses from the terminal as DOS console input delivers them: ncurses decodes the
// terminal's sequences into key codes, a table turns those into PC keys, and the input decoder
// passes over what has no PC meaning and tells pasted text from typed keys.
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

}  // namespace terminal
