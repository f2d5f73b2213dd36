#pragma once
// The 35-character line a window shows for an entry, and the K figure of a size.
#include <cstdint>
#include <string>

#include "windows/records.h"

namespace windows {

std::string format_entry(const DirEntry& entry, const DiskInfo& disk);
// The size rounded up to whole clusters in K, right-aligned in width - 1 characters followed by
// its unit letter: K while the figure fits, then M, G and T.
std::string format_kbytes(uint64_t size, int width, const DiskInfo& disk);

}  // namespace windows
