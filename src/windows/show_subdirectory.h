#pragma once
// F3 and F4: the directory of the current entry shown in the left or the right window.
#include "dos/keys.h"

namespace windows {

// Shows the sub-directory (or, through "..", the parent) of the current entry in the left
// window (F3) or the right one (F4), which becomes the current window. A file entry, or no
// entry at all, does nothing.
void show_subdirectory(dos::KeyCode key);

}  // namespace windows
