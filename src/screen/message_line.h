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
// Writes a figure that ends in the last column of the message line, after as many blanks as make
// it width columns wide (so a longer figure written before goes); the message on the line stays as
// it is, and the cursor behind it.
void show_figure_at_end(std::string_view figure, std::size_t width);

}  // namespace screen
