#pragma once
// DOS programs in the emulator: the current directory is its C: drive, the program's own
// directory its E: drive when it lies elsewhere. Without a display the emulator runs with SDL's
// dummy video driver and what the program writes through DOS comes back to the terminal.
#include <functional>
#include <string>
#include <vector>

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

// The emulator's arguments for the program (its host path and DOS name) with the command-line
// text, run from the host directory; output_directory, when given, is mounted as D: to take
// what the program writes. Each directory is mounted by the path mount_path gives for it.
std::vector<std::string> dosbox_arguments(
    const std::string& program, const std::string& dos_name, const std::string& text,
    const std::string& directory, const std::string& output_directory,
    const std::function<std::string(const std::string&)>& mount_path);

// A DOS program's output as the terminal may show it: code page 437 as UTF-8, line ends and tabs
// kept, other control bytes dropped so nothing reaches the terminal as an escape sequence.
std::string terminal_text(const std::string& dos_output);

}  // namespace exec
