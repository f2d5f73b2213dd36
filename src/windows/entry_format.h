#pragma once
// The 35-character line a window shows for an entry, and the K figures of sizes and free space.
#include <cstdint>
#include <string>

#include "windows/records.h"

namespace windows {

std::string format_entry(const DirEntry& entry, const DiskInfo& disk);
// The size rounded up to whole clusters in K, right-aligned in width - 1 characters followed by
// its unit letter: K while the figure fits, then M, G and T.
std::string format_kbytes(uint64_t size, int width, const DiskInfo& disk);

// A figure in K right-aligned in `digits` characters followed by its unit letter: K while the
// figure fits in those digits, otherwise M, G, T (1024 each) as far as needed. Sizes round up,
// free space (round_down) rounds down.
std::string format_figure(uint64_t kbytes, int digits, bool round_down = false);
// The size rounded up to a whole number of clusters; a cluster size of 0 rounds nothing.
uint64_t round_to_clusters(uint64_t size, uint32_t cluster_bytes);

}  // namespace windows
