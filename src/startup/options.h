#pragma once
// The command-line options: /M monochrome, /R return to the start-up directory at Quit, /H
// terminal control sequences, /E the editor's path. Letters in either case, anywhere.
#include <cstdint>
#include <string>

#include "dos/segment.h"

namespace startup {

constexpr uint16_t editor_command_capacity = 70;

extern bool return_to_start_dir;
extern bool terminal_codes;
extern dos::Near<char> editor_command;  // 70-byte heap buffer: the /E text and a blank, upper case

// Reads the options from the command tail copy.
void read_options();
std::string editor_command_text();

}  // namespace startup
