#pragma once
// Hide, Unhide, Protect and Unprotect (Shift-F3 to Shift-F6) over the chosen entries of the
// current window. The directory is not read again: a hidden file stays in the list and shows
// its new letters at once.
#include "dos/keys.h"

namespace fileops {

// Any key other than Shift-F3, Shift-F4 and Shift-F5 unprotects.
void attribute_command(dos::KeyCode key);

}  // namespace fileops
