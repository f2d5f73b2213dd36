#pragma once
// The environment block of start-up: COMSPEC, the DOS path of the host's shell, and PATH, the
// host's search path entries that lie on a drive, in DOS form; "NAME=value" strings, each ending
// in a NUL, and an empty string last.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/paths/path_state.h"

namespace files {

// shell and search_path are the host's SHELL and PATH (null when unset).
std::vector<uint8_t> make_environment_block(PathState& state, const char* shell,
                                            const char* search_path);

}  // namespace files
