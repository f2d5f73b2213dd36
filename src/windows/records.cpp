/*
 * Holds the shared window table and turns its near offsets into records, path texts and entries. A
 * list stores no length: its entries start at slot 1 and end before the first null slot. Counting
 * and release stop there, so an entry behind a gap would be neither counted nor freed.
 */
#include "windows/records.h"

#include <cassert>

#include "dos/heap.h"

namespace windows {

std::array<dos::Near<Window>, 6> window_table{};
int current_window = 1;
int start_drive = 'C';
std::array<uint64_t, 3> marked_kbytes{};

Window& window(int number) {
    assert(number >= 1 && number <= 4 && window_table[number]);
    return *window_table[number];
}

std::string window_path(int number) {
    Window& w = window(number);
    if (!w.path) return std::string();
    return dos::read_text(w.path.offset, path_capacity);
}

std::string path_title(const std::string& path) {
    return path.empty() ? path : path.substr(0, path.size() - 1);
}

std::string full_name(const DirEntry& entry) {
    return std::string(entry.name) + "." + entry.ext;
}

std::string file_name(const DirEntry& entry) {
    if (entry.ext[0] == '\0') return entry.name;
    return full_name(entry);
}

std::string entry_path(int number, const DirEntry& entry) {
    return window_path(number) + file_name(entry);
}

DirEntry* entry_at(dos::Near<EntryList> list, int index) {
    // An index past the last slot gives null as well, so a loop that runs until null also ends on
    // a full list.
    if (!list || index < 1 || index >= entry_slots) return nullptr;
    return list->slot[index].get();
}

int count_entries(dos::Near<EntryList> list) {
    if (!list) return 0;
    int n = 0;
    while (n + 1 < entry_slots && list->slot[n + 1]) ++n;
    return n;
}

void free_entries(dos::Near<EntryList> list) {
    if (!list) return;
    for (int i = 1; i < entry_slots && list->slot[i]; ++i) {
        dos::heap_delete(list->slot[i]);
        // Nulling each slot makes the list count as empty, ready to be filled again.
        list->slot[i] = dos::Near<DirEntry>{};
    }
}

void free_entry_list(dos::Near<EntryList> list) {
    if (!list) return;
    free_entries(list);
    dos::heap_delete(list);
}

}  // namespace windows
