/*
 * Builds the full path of a window's current entry and hands it to the host; the text stays empty
 * while a panel covers the list or the index lies outside it.
 */
#include "windows/pointed_entry.h"

#include <string>

#include "dos/services.h"
#include "windows/records.h"

namespace windows {

void point_at_current_entry(int w) {
    const Window& record = window(w);
    std::string path;
    if (record.mode == mode_list && record.path && record.current >= 1 &&
        record.current <= count_entries(record.entries)) {
        const DirEntry* entry = entry_at(record.entries, record.current);
        if (entry != nullptr) path = entry_path(w, *entry);
    }
    dos::host_point_at_entry(path);
}

}  // namespace windows
