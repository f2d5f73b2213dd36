#pragma once
// Console output that goes straight to the user's terminal (before the screen is shown, or to a
// child's screen): text and the plain control characters pass; an escape and the rest of its
// line do not. A sequence from the program could lock the terminal's keyboard or switch its
// character set, and nothing would undo it if the program were killed.
#include <cstdint>

namespace terminal {

struct HostConsoleFilter {
    bool in_escape = false;  // an escape was seen and its line has not ended
};

// True when the byte may be written to the terminal.
bool pass_to_host(HostConsoleFilter& filter, uint8_t byte);

}  // namespace terminal
