#pragma once
// The environment copy handed to every child: the COMSPEC entry that names the command
// interpreter, and the PATH entry eXecute adds behind the start-up environment.
#include <string>

namespace run {

// The value of the COMSPEC entry; false when the environment has none within its first 400
// bytes.
bool find_comspec(std::string& program);
// The environment copy becomes the start-up environment and the entry; an entry that would not
// fit the copy's 1024 bytes is left out, so the child gets the start-up environment alone.
void add_path_entry(const std::string& entry);

}  // namespace run
