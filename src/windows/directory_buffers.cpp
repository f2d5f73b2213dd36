/*
 * Obtains and returns the path buffer and entry list as a pair, so callers handle one success or
 * failure.
 */
#include "windows/directory_buffers.h"

#include "dos/heap.h"
#include "screen/message_line.h"

namespace windows {

bool allocate_directory_buffers(dos::Near<char>& path_buffer, dos::Near<EntryList>& list) {
    path_buffer = dos::Near<char>{dos::heap_alloc(path_capacity)};
    if (!path_buffer) {
        screen::show_message_wait("Out of memory. ");
        return false;
    }
    list = dos::heap_new<EntryList>();
    if (!list) {
        screen::show_message_wait("Out of memory. ");
        // The caller releases nothing after false, so the first block goes back here; path_buffer
        // still holds its old offset.
        dos::heap_free(path_buffer.offset);
        return false;
    }
    return true;
}

void release_directory_buffers(dos::Near<char> path_buffer, dos::Near<EntryList> list) {
    dos::heap_free(path_buffer.offset);
    dos::heap_delete(list);
}

}  // namespace windows
