#pragma once
// The fresh path buffer and entry list a window's new directory is read into.
#include "dos/segment.h"
#include "windows/records.h"

namespace windows {

// Both blocks from the heap; false, after "Out of memory. " on the message line, when it has
// no room for both, and nothing is kept.
bool allocate_directory_buffers(dos::Near<char>& path_buffer, dos::Near<EntryList>& list);
// Gives both back when the directory was not given to a window; the list holds no entries.
void release_directory_buffers(dos::Near<char> path_buffer, dos::Near<EntryList> list);

}  // namespace windows
