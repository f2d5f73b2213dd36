#pragma once
// Rename: a new name for the current entry.

namespace windows {

// Asks for a new name for the current entry of window w and renames it; a name
// without a drive or a leading backslash is taken in the window's directory. The window is
// read again from its first entry.
void rename_entry(int w);

}  // namespace windows
