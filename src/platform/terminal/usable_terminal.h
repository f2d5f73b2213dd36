#pragma once
// Whether trelm can run where it was started: it needs a terminal on standard input and output,
// of a type that can move the cursor. Asked before anything is drawn.
#include <string>

namespace terminal {

// Why the terminal will not do, as a sentence for standard error; empty when it will. The same
// look at the terminal's entry tells colours, the count of them, when it will.
std::string terminal_refusal(int* colours = nullptr);

}  // namespace terminal
