#pragma once
// What start-up settles for the child programs: the memory left for them, the editor named by
// /E and the terminal control sequences of /H.
#include <cstdint>
#include <string>

#include "dos/segment.h"

namespace run {

constexpr uint16_t editor_command_capacity = 70;

extern int16_t spare_paragraphs;        // memory beyond the data segment's first 64 KB, paragraphs
extern bool terminal_codes;             // /H: send the control sequences around a child
extern dos::Near<char> editor_command;  // 70-byte heap buffer: the /E text and a blank, upper case

// The editor text, empty when no /E option was given.
std::string editor_command_text();

}  // namespace run
