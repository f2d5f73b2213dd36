#include "windows/sort_window.h"

#include "windows/drawing.h"
#include "windows/grouping.h"
#include "windows/records.h"
#include "windows/sorting.h"
#include "windows/status_lines.h"

namespace windows {

namespace {

struct SortKey {
    dos::KeyCode key;
    CompareEntries compare;
};

constexpr SortKey sort_keys[] = {
    {dos::key_f7, compare_name},
    {dos::key_f8, compare_ext},
    {dos::key_shift_f7, compare_size},
    {dos::key_shift_f8, compare_date},
};

}  // namespace

void sort_window(dos::KeyCode key) {
    int w = current_window;
    Window& record = window(w);
    if (!entry_at(record.entries, 1)) return;
    get_window_disk_space(w, *record.disk);
    for (const SortKey& sort_key : sort_keys) {
        if (sort_key.key == key)
            sort_entries(record.entries, sort_key.compare, record.disk->cluster_bytes);
    }
    group_entries(record.entries);
    redraw_window(w, record.entries, 1);
}

}  // namespace windows
