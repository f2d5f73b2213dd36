#pragma once
// The main routine: from the first check of memory to the first screen, the key loop, and Quit.
#include <string>

#include "screen/command_bar.h"

namespace startup {

extern screen::ItemList main_bar;
extern std::string start_path;  // the left window's path once the first directory was read

void main_routine();

}  // namespace startup
