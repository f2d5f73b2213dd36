#pragma once
// Running one child program: the terminal handed over and taken back, the child started in the
// current window's directory, and both windows rebuilt from disk afterwards.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/services.h"

namespace run {

// What a child command keeps to rebuild the windows afterwards.
struct ChildPositions {
    std::array<std::string, 3> path;  // windows 1 and 2: their path texts
    std::array<int, 3> current{};
    std::array<int, 3> cursor_row{};
};

ChildPositions save_positions();
// Puts the tail text behind its leading blank into the command tail copy.
void set_command_tail(std::string_view text);
// The tail of the interactive interpreter: count 0, a blank, the carriage return.
void set_empty_tail();
// No word of the tail is made from an entry's name.
constexpr std::size_t no_entry_word = dos::no_entry_word;
// Runs the program file with the command tail copy and the environment copy from window w's
// directory; first_fcb_drive is the drive byte of the first FCB (0 = default);
// entry_word is where, in the text given to set_command_tail, the word made from the current
// entry's name starts, so that the child gets it as that entry and as nothing else;
// host_editor has the user's own editor open that entry.
void run_child(int w, const std::string& program, uint8_t first_fcb_drive = 0,
               std::size_t entry_word = no_entry_word, bool host_editor = false);
// Gives the screen back to both windows, each read again from disk at its kept position.
void rebuild_after_child(const ChildPositions& saved);

}  // namespace run
