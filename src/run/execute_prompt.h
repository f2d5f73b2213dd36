#pragma once
// The question eXecute asks before it runs a program.
#include <string>

namespace run {

// Asks for the command-line text of the program named; false on Esc.
bool ask_command_line(const std::string& name, std::string& typed);

}  // namespace run
