#pragma once
// The entry the user points at, made known to the host around the PC, which shows its host name
// beside the screen where the terminal has room.

namespace windows {

// The current entry of window w, or none while the window shows no list or its list is empty.
void point_at_current_entry(int w);

}  // namespace windows
