#pragma once
// Delete: files, or one empty directory, from the current window's directory. The list shrinks
// in place; the directory is not read again.
#include "dos/segment.h"
#include "windows/records.h"

namespace fileops {

void delete_command(int w);

// Drops slot index of a list: the later slots, the null one included, move down by one, and
// the entry's record goes back to the heap.
void remove_entry(dos::Near<windows::EntryList> list, int index);

}  // namespace fileops
