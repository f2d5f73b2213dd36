#pragma once
// The dialogue on the bottom screen row: the key reader, line input, yes/no questions and
// messages, each of which first blanks the two bottom rows.
#include <string>
#include <string_view>

#include "dos/keys.h"

namespace screen {

extern const char press_any_key[];  // "  Press any key to continue  "

dos::KeyCode read_key();
// Reads a line of at most 65 characters into text; false (and text empty) on Esc.
bool input_line(std::string_view prompt, std::string& text);
bool ask_yes_no(std::string_view question);
void show_message_wait(std::string_view message);
void show_message(std::string_view message);

}  // namespace screen
