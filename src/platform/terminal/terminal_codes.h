#pragma once
// The strings of the terminal's entry that the painter sends, read once when the screen starts,
// with any padding taken out (a terminal on a pseudo-terminal needs none).
#include <string>

namespace terminal {

struct TerminalCodes {
    std::string clear;          // clear the screen, cursor to the top left
    std::string cup;            // cursor to a row and column (parameters)
    std::string sgr0;           // all attributes off
    std::string bold;           // bold on
    std::string reverse;        // reverse video on
    std::string setaf;          // foreground colour (parameter)
    std::string setab;          // background colour (parameter)
    std::string cr;             // to the start of the line
    std::string cub1;           // one column left
    std::string cuf1;           // one column right
    std::string cuf;            // columns right (parameter)
    bool auto_margins = false;  // writing the last column wraps (am)
    bool late_wrap = false;     // ... only when the next character comes (xenl)
};

// The codes of the terminal curses was started on.
TerminalCodes read_terminal_codes();

// A capability string with its parameters filled in; empty when the string is.
std::string with_parameters(const std::string& capability, int first, int second = 0);

}  // namespace terminal
