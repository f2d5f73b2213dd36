#pragma once
// Reading a window's directory again after a change on disk.

namespace windows {

// Re-reads the directory of window n into its own list (all its marks gone), rewrites its label
// and status lines and, while it shows its list, redraws it from the first entry. A window
// that has never shown a directory is left alone.
void reload_window(int n);

}  // namespace windows
