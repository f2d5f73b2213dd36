#pragma once
// Reordering an entry list: slot shifts, and the grouping that puts directories first.
#include "dos/segment.h"
#include "windows/records.h"

namespace windows {

// Moves the entries of slots from to to-1 one slot up.
void shift_entries(dos::Near<EntryList> list, int from, int to);
// A volume label first, then the directories, then the rest, each group in its old order.
void group_entries(dos::Near<EntryList> list);

}  // namespace windows
