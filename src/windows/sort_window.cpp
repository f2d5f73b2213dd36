#include "windows/sort_window.h"

#include "windows/drawing.h"
#include "windows/grouping.h"
#include "windows/records.h"
#include "windows/sorting.h"
#include "windows/status_lines.h"

namespace windows {

namespace {

// The comparison of each order, in the order of SortOrder.
constexpr CompareEntries compare_by[] = {compare_name, compare_ext, compare_size, compare_date};

}  // namespace

void sort_window(int w, int order) {
    Window& record = window(w);
    if (!entry_at(record.entries, 1)) return;
    get_window_disk_space(w, *record.disk);
    sort_entries(record.entries, compare_by[order], record.disk->cluster_bytes);
    group_entries(record.entries);
    redraw_window(w, record.entries, 1);
}

}  // namespace windows
