#pragma once
// F7, F8, Shift-F7 and Shift-F8: the current window sorted by name, extension, size or date.
#include "dos/keys.h"

namespace windows {

// Sorts the current window's list by the key's order, directories first, and shows it from
// its first entry; marks stay.
void sort_window(dos::KeyCode key);

}  // namespace windows
