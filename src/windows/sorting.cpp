#include "windows/sorting.h"

#include <cstring>
#include <utility>

#include "dos/segment.h"

namespace windows {

namespace {

// What the sort and its sift-down step share while one sort runs.
struct HeapState {
    dos::Near<EntryList> list;
    CompareEntries compare;
    uint32_t cluster_bytes;
    int node;                // 1-based slot the sift-down starts from
    int size;                // slots 1 to size form the heap
    const uint8_t* segment;  // the data segment, which does not move while the sort runs
};

int compare_slots(const HeapState& state, dos::Near<DirEntry> a, dos::Near<DirEntry> b) {
    const auto* first = reinterpret_cast<const DirEntry*>(state.segment + a.offset);
    const auto* second = reinterpret_cast<const DirEntry*>(state.segment + b.offset);
    return state.compare(*first, *second, state.cluster_bytes);
}

// Two name or extension fields byte by byte up to the first NUL of either, which each field
// holds within its length: negative when a sorts first.
template <std::size_t N>
int compare_field(const char (&a)[N], const char (&b)[N]) {
    return std::strncmp(a, b, N);
}

// Lets the entry at the state's node sink below its larger children. It walks a copy of the
// node; only slots change.
void sift_down(HeapState& state) {
    EntryList& list = *state.list;
    int i = state.node;
    dos::Near<DirEntry> sinking = list.slot[i];
    for (int j = 2 * i; j <= state.size; j = 2 * i) {
        if (j < state.size && compare_slots(state, list.slot[j], list.slot[j + 1]) < 0) ++j;
        if (compare_slots(state, sinking, list.slot[j]) >= 0) break;
        list.slot[i] = list.slot[j];
        i = j;
    }
    list.slot[i] = sinking;
}

// A file sorts before a directory, so that grouping afterwards moves the directories to the
// front in their own sorted order. 0 when the rule does not separate the two.
int directory_rule(const DirEntry& a, const DirEntry& b) {
    bool a_directory = a.attrib & attrib_directory;
    bool b_directory = b.attrib & attrib_directory;
    if (a_directory && !b_directory) return 1;
    if (b_directory && !a_directory) return -1;
    return 0;
}

// The size in K after adding one cluster less a byte; not rounded to clusters, so a 1-byte and
// a 2048-byte file on 2048-byte clusters have keys 2 and 3.
uint64_t size_key(const DirEntry& entry, uint32_t cluster_bytes) {
    uint64_t slack = cluster_bytes == 0 ? 0 : cluster_bytes - 1;
    return (entry.size + slack) / 1024;
}

}  // namespace

int compare_words(uint64_t x, uint64_t y) {
    if (x > y) return 1;
    if (x < y) return -1;
    return 0;
}

int compare_name(const DirEntry& a, const DirEntry& b, uint32_t) {
    if (int rule = directory_rule(a, b)) return rule;
    if (int order = compare_field(a.name, b.name)) return order;
    return compare_field(a.ext, b.ext);
}

int compare_ext(const DirEntry& a, const DirEntry& b, uint32_t) {
    if (int rule = directory_rule(a, b)) return rule;
    if (int order = compare_field(a.ext, b.ext)) return order;
    return compare_field(a.name, b.name);
}

int compare_size(const DirEntry& a, const DirEntry& b, uint32_t cluster_bytes) {
    if (int rule = directory_rule(a, b)) return rule;
    if (int order = compare_words(size_key(b, cluster_bytes), size_key(a, cluster_bytes)))
        return order;
    return compare_field(a.name, b.name);
}

int compare_date(const DirEntry& a, const DirEntry& b, uint32_t) {
    if (int rule = directory_rule(a, b)) return rule;
    if (int order = compare_words(b.date, a.date)) return order;
    return compare_words(b.time, a.time);
}

void sort_entries(dos::Near<EntryList> list, CompareEntries compare, uint32_t cluster_bytes) {
    heap_sort(list, compare, cluster_bytes, count_entries(list));
}

void heap_sort(dos::Near<EntryList> list, CompareEntries compare, uint32_t cluster_bytes, int n) {
    HeapState state{list, compare, cluster_bytes, n / 2 + 1, n, dos::segment_bytes()};
    while (state.node > 1) {
        --state.node;
        sift_down(state);
    }
    while (state.size > 1) {
        std::swap(list->slot[1], list->slot[state.size]);
        --state.size;
        sift_down(state);
    }
}

}  // namespace windows
