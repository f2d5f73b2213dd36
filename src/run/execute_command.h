#pragma once
// eXecute: runs the current entry when it is a COM, EXE or BAT file.

namespace run {

void execute_command(int w);

}  // namespace run
