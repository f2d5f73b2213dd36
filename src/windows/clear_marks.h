#pragma once
// cLearmarks: every mark of the current window removed.

namespace windows {

// Unmarks every entry of the current window, redrawing those on its visible lines.
void clear_marks();

}  // namespace windows
