#pragma once
// Whether trelm can run where it was started: it needs a terminal on standard input and output,
// of a type that can move the cursor. Asked before anything is drawn.
#include <string>

namespace terminal {

// Why the terminal will not do, as a sentence for standard error; empty when it will.
std::string terminal_refusal();

}  // namespace terminal
