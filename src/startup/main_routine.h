#pragma once
// The main routine: from the first check of memory to the first screen, the key loop, and Quit.
#include <string>

#include "screen/command_bar.h"

namespace startup {

extern const char program_title[];
extern screen::ItemList main_bar;
extern std::string start_path;  // the left window's path once the first directory was read

void main_routine();
// The two directory windows and the bottom lines, framed and blank, as at start-up.
void define_screen_windows();
// The right window's titles before it shows a directory: the program title and maker_line.
void write_right_window_titles();

}  // namespace startup
