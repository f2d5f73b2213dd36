#pragma once
// The two fixed console control sequences sent when the terminal-codes option is on.

namespace run {

void terminal_setup();
void terminal_reset();

}  // namespace run
