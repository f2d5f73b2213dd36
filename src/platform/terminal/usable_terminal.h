#pragma once
// Whether trelm can run where it was started: it needs a terminal on standard input and output,
// of a type that can move the cursor. Asked before anything is drawn.
#include <string>

namespace terminal {

// Why the standard streams and the TERM variable will not do, as a sentence for standard error;
// empty when they will. Asked before curses opens the terminal.
std::string stream_refusal();

// Why the terminal type's entry, which curses has just read for the screen it opened (known is
// false when it found none), will not do; empty when it will.
std::string entry_refusal(bool known);

// The count of colours the entry curses has just read gives.
int entry_colours();

}  // namespace terminal
