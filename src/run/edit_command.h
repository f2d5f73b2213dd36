#pragma once
// Edit: the editor named by /E, else the user's own editor on the host, on the current entry,
// through the command interpreter.

namespace run {

void edit_command(int w);

}  // namespace run
