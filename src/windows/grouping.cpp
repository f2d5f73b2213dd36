#include "windows/grouping.h"

namespace windows {

namespace {

// Takes the entry out of slot `from` and puts it into slot `to` (at most `from`), the entries
// between moving one slot up.
void move_entry_up(dos::Near<EntryList> list, int from, int to) {
    dos::Near<DirEntry> entry = list->slot[from];
    shift_entries(list, to, from);
    list->slot[to] = entry;
}

}  // namespace

void shift_entries(dos::Near<EntryList> list, int from, int to) {
    for (int i = to; i > from; --i) list->slot[i] = list->slot[i - 1];
}

void group_entries(dos::Near<EntryList> list) {
    int grouped = 0;  // slots at the front already holding a label or a directory
    for (int i = 1; i < entry_slots && list->slot[i]; ++i) {
        uint8_t attrib = list->slot[i]->attrib;
        if (attrib & attrib_volume_label) {
            if (i != 1) move_entry_up(list, i, 1);
            ++grouped;
        } else if (attrib & attrib_directory) {
            ++grouped;
            move_entry_up(list, i, grouped);
        }
    }
}

}  // namespace windows
