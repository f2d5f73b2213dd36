#pragma once
// Hide, Unhide, Protect and Unprotect (Shift-F3 to Shift-F6) over the chosen entries of a
// window. The directory is not read again: a hidden file stays in the list and shows its new
// letters at once.

namespace fileops {

enum AttributeChange : int { hide, unhide, protect, unprotect };

// Makes an AttributeChange to the entries of window w the user chooses.
void attribute_command(int w, int change);

}  // namespace fileops
