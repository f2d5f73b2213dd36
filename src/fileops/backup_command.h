#pragma once
// Backup: every file of the current window whose archive bit is set is copied to another
// directory, and its archive bit cleared.

namespace fileops {

void backup_command(int w);

}  // namespace fileops
