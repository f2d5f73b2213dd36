#pragma once
// F7, F8, Shift-F7 and Shift-F8: a window sorted by name, extension, size or date.

namespace windows {

enum SortOrder : int { by_name, by_extension, by_size, by_date };

// Sorts window w's list in the SortOrder order, directories first, and shows it from its first
// entry; marks stay.
void sort_window(int w, int order);

}  // namespace windows
