#pragma once
// Sorting an entry list: a heapsort driven by one of four comparison routines. The sort is not
// stable; entries the key does not separate end in the order the heap leaves them.
#include <cstdint>

#include "dos/segment.h"
#include "windows/records.h"

namespace windows {

// Negative when a is to come before b, positive when after, 0 when the key does not separate
// them. cluster_bytes is the cluster size of the window's disk, which only the size key uses.
using CompareEntries = int (*)(const DirEntry& a, const DirEntry& b, uint32_t cluster_bytes);

// Name, then extension, byte by byte.
int compare_name(const DirEntry& a, const DirEntry& b, uint32_t cluster_bytes);
// Extension, then name.
int compare_ext(const DirEntry& a, const DirEntry& b, uint32_t cluster_bytes);
// The larger size key first, then the name; the key is (size + cluster_bytes - 1) / 1024.
int compare_size(const DirEntry& a, const DirEntry& b, uint32_t cluster_bytes);
// The newer date first, then the later time.
int compare_date(const DirEntry& a, const DirEntry& b, uint32_t cluster_bytes);
// 1 when x is greater, -1 when less, 0 when equal, as unsigned numbers.
int compare_words(uint64_t x, uint64_t y);

// Sorts slots 1 to n of the list, n being the number of entries.
void sort_entries(dos::Near<EntryList> list, CompareEntries compare, uint32_t cluster_bytes);
void heap_sort(dos::Near<EntryList> list, CompareEntries compare, uint32_t cluster_bytes, int n);

}  // namespace windows
