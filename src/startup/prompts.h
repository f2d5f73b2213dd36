#pragma once
// The dialogue on the bottom screen row: the key reader, line input, yes/no questions and
// messages, each of which first blanks the two bottom rows.
#include <string>
#include <string_view>

namespace startup {

// Key codes as the program reads them: the character code of an ordinary key, or 200 plus the
// scan code of an extended key.
using KeyCode = int;
enum Key : KeyCode {
    key_backspace = 8,
    key_tab = 9,
    key_enter = 13,
    key_esc = 27,
    key_space = 32,
    key_shift_tab = 215,
    key_f1 = 259,
    key_f2,
    key_f3,
    key_f4,
    key_f5,
    key_f6,
    key_f7,
    key_f8,
    key_f9,
    key_f10,
    key_home = 271,
    key_up = 272,
    key_page_up = 273,
    key_left = 275,
    key_right = 277,
    key_end = 279,
    key_down = 280,
    key_page_down = 281,
    key_shift_f1 = 284,
    key_shift_f2,
    key_shift_f3,
    key_shift_f4,
    key_shift_f5,
    key_shift_f6,
    key_shift_f7,
    key_shift_f8,
    key_shift_f9,
    key_shift_f10,
    key_ctrl_end = 317,
    key_ctrl_home = 319,
    key_loop_esc = 256,  // Esc as the key loop dispatches it
};

extern const char press_any_key[];  // "  Press any key to continue  "

KeyCode read_key();
// Reads a line of at most 65 characters into text; false (and text empty) on Esc.
bool input_line(std::string_view prompt, std::string& text);
bool ask_yes_no(std::string_view question);
void show_message_wait(std::string_view message);
void show_message(std::string_view message);

}  // namespace startup
