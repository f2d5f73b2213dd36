#pragma once
// The curses screen over the real terminal: started over a pair of streams, suspended while a
// child program has the terminal, resumed and ended. It also knows the terminal's key codes.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keyboard/keyboard.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal_codes.h"

struct screen;   // the curses SCREEN
struct _win_st;  // the curses WINDOW

namespace terminal {

// A curses key code and the PC key it stands for.
struct CursesKey {
    int code;
    keyboard::PcKey key;
};

struct CursesScreen {
    ::screen* handle = nullptr;
    ::_win_st* input_pad = nullptr;  // reads keys while suspended: a pad is never drawn by a read
    int in_fd = -1;                  // the descriptor curses reads keys from
    int out_fd = -1;                 // the descriptor curses writes to
    std::vector<CursesKey> keys;
    bool utf8 = false;  // the locale's character set is UTF-8
    ColourDepth depth = ColourDepth::none;
    TerminalCodes codes;     // what the painter sends
    bool suspended = false;  // the terminal is back in the modes the shell had
    InputDecoder input;      // the input read so far that has not made a whole key
};

// Opens curses over the streams on the terminal type (the TERM variable when null), reading its
// entry, with the locale already set for the character set; null when the type is unknown. Nothing
// is sent yet: what curses prepares for the start waits in its buffer, which start_screen sends and
// freeing the screen would send too, and the modes curses set may be put back until then.
::screen* open_screen(FILE* in, FILE* out, const char* term_name = nullptr);

// Starts curses on the screen open_screen opened over the same streams: no echo, every key as it
// comes with all eight bits, Esc answered after 25 ms, bracketed paste on, colours when allowed
// and present, and the key codes of the terminal.
void start_screen(CursesScreen& curses, ::screen* opened, FILE* in, FILE* out,
                  bool colours_allowed);

// Gives the terminal back to the shell's modes and screen, as a child program needs it; with
// clear set that screen is cleared and the cursor goes to its top left.
void suspend_screen(CursesScreen& curses, bool clear = false);

// Takes the terminal back; the next refresh redraws every cell.
void resume_screen(CursesScreen& curses);

// Ends curses and frees the screen; the terminal is as it was before the start. A terminal
// without an alternate screen still shows the last screen then, so with clear_main_screen set it
// is cleared and the cursor goes to the top left.
void end_screen(CursesScreen& curses, bool clear_main_screen = false);

// While suspended: the key-reading modes on (true) or the shell's modes back (false).
void set_key_modes(CursesScreen& curses, bool on);

// The bytes that leave the full screen as ending curses does, for a signal handler to send.
std::string reset_sequence(const CursesScreen& curses);

// The bytes that enter the full screen again after reset_sequence: its own screen, the keypad's
// codes and bracketed paste.
std::string take_sequence(const CursesScreen& curses);

// The bytes that start a fresh line below what a child wrote, wherever its cursor stands.
std::string fresh_line_sequence(const CursesScreen& curses);

// A string capability of the terminal's entry (a key's sequence), empty when it has none.
std::string terminal_string(const char* capability);

}  // namespace terminal
