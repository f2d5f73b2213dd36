#pragma once
// The command-line options: /M monochrome, /R return to the start-up directory at Quit, /H
// terminal control sequences, /E the editor's path. Letters in either case, anywhere.
#include <cstdint>
#include <string>

#include "run/child_settings.h"

namespace startup {

extern bool return_to_start_dir;

// Reads the options from the command tail copy.
void read_options();

}  // namespace startup
