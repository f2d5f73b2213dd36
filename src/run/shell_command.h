#pragma once
// The children run through the command interpreter named by COMSPEC: the interactive one
// (Shell), the editor on the current entry (Edit), a batch file (eXecute of a BAT file). Each
// runs in window w's directory.
#include <string>

namespace run {

// Shell: the interpreter with an empty tail.
void shell_command(int w);
// Edit: "/C", the editor text, a blank and the current entry's name; without an editor text the
// user's own editor on the host opens the entry.
void shell_command(int w, const std::string& editor);
// eXecute of a BAT file: "/C", the entry's base name, a blank and the text the user types.
void shell_command(int w, const std::string& name, bool batch);

}  // namespace run
