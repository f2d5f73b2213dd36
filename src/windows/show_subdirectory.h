#pragma once
// F3 and F4: the directory of the current entry shown in the left or the right window.

namespace windows {

// Shows the sub-directory (or, through "..", the parent) of window w's current entry in window
// target, the left one for F3 and the right one for F4, which becomes the current window. A file
// entry, or no entry at all, does nothing.
void show_subdirectory(int w, int target);

}  // namespace windows
