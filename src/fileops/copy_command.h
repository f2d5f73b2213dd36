#pragma once
// Copy: the chosen entries of the current window to another directory through the copy engine.

namespace fileops {

void copy_command(int w);

}  // namespace fileops
