/*
 * Builds the prompt around the program's name; input_line does the reading and handles Esc.
 */
#include "run/execute_prompt.h"

#include "screen/message_line.h"

namespace run {

bool ask_command_line(const std::string& name, std::string& typed) {
    return screen::input_line("Enter command line information - " + name + " ", typed);
}

}  // namespace run
