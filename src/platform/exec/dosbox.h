#pragma once
// DOS programs in the emulator: its drives are ours (emulator_drives.h), and it is told to mount
// them, to go to each drive's current directory and to run the program. Without a display the
// emulator runs with SDL's dummy video driver and what the program writes through DOS comes
// back to the terminal.
#include <string>
#include <vector>

#include "platform/exec/emulator_drives.h"

namespace exec {

// The emulator's command: TRELM_DOSBOX, else dosbox.
std::string dosbox_command();
// The host path of the emulator when it is installed, else empty.
std::string find_dosbox(const std::string& search_path);
// True when neither an X nor a Wayland display is there.
bool headless();

// True when the emulator takes a host directory by its name between double quotes: the name
// holds no double quote, which would end it early, and no control character.
bool mountable_by_name(const std::string& directory);

// The line of the emulator's interpreter that runs a program by the name it has there, with
// its command-line text; a batch file runs in an interpreter of its own, for started directly
// it would take the emulator's own commands with it and the emulator would never close.
std::string program_line(const std::string& name, const std::string& text);

// The emulator's arguments: each drive mounted by the host directory given for it, each drive's
// current directory, the current drive, then the line; with close_after the emulator closes
// once the line has run.
std::vector<std::string> dosbox_arguments(const std::vector<EmulatorMount>& mounts, char current,
                                          const std::string& line, bool close_after);

// A DOS program's output as the terminal may show it: code page 437 as UTF-8, line ends and tabs
// kept, other control bytes dropped so nothing reaches the terminal as an escape sequence.
std::string terminal_text(const std::string& dos_output);

}  // namespace exec
