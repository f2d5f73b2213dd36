#pragma once
// Move: the chosen entries of the current window into another directory of the same drive, one
// DOS rename each.
#include <string>

namespace fileops {

void move_command(int w);

// Renames old_path to new_path; false, the user told, when DOS refuses.
bool move_file(const std::string& old_path, const std::string& new_path);

}  // namespace fileops
