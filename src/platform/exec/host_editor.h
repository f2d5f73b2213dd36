#pragma once
// The user's own editor, as the programs of a Linux system find it: $VISUAL, else $EDITOR, a
// command name or a host path with its arguments, read by the POSIX shell. It opens a file given
// to it as one more argument, never as text of the shell line.
#include <string>

#include "platform/exec/launch_plan.h"

namespace exec {

// $VISUAL, else $EDITOR; a value of blanks alone counts as unset. Empty when neither names one.
std::string user_editor();
// The editor command opening a host file: /bin/sh runs the command text with the file as "$1".
Launch editor_launch(const std::string& editor, const std::string& file);

}  // namespace exec
