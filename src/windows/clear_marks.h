#pragma once
// cLearmarks: every mark of the current window removed.

namespace windows {

// Unmarks every entry of window w, redrawing those on its visible lines.
void clear_marks(int w);

}  // namespace windows
