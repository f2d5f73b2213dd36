#pragma once
// F9: marking and unmarking the current file.

namespace windows {

// Marks the current file of window w, or unmarks it when it was marked, and moves the pointer
// down. A directory, or no entry at all, does nothing.
void toggle_mark(int w);

}  // namespace windows
