#pragma once
// Edit: the editor named by /E on the current entry, through the command interpreter.

namespace run {

void edit_command();

}  // namespace run
