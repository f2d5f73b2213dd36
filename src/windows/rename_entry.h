#pragma once
// Rename: a new name for the current entry.

namespace windows {

// Asks for a new name for the current entry of the current window and renames it; a name
// without a drive or a leading backslash is taken in the window's directory. The window is
// read again from its first entry.
void rename_entry();

}  // namespace windows
