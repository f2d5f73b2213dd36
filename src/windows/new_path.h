#pragma once
// F5 and F6: a typed path shown in the left or the right window.
#include <string>

namespace windows {

// Asks for a path and shows its directory in window target, the left one for F5 and the right
// one for F6, which becomes the current window. Asks again after a refused path; Esc leaves
// everything as it was.
void new_path(int target);
// Reads the window path again into window target, without asking, and shows it with
// entry `current` on line `cursor_row`, brought inside the list. When the directory is gone or
// empty, or the heap has no room to read it, says so and shows the window's old list again.
void new_path(int target, const std::string& path, int current, int cursor_row);

}  // namespace windows
