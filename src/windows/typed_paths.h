#pragma once
// Paths typed at the prompts: DOS paths, and absolute host paths, which the drive whose root
// holds them answers.
#include <string>

namespace windows {

// Turns an absolute host path in typed into the DOS path of the drive that holds it and leaves
// a DOS path as it is. False, after saying why on the message line, for a host path that no
// drive holds or whose DOS path would be longer than DOS allows.
bool read_typed_path(std::string& typed);

}  // namespace windows
