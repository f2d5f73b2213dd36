#pragma once
// The program's heap inside the data segment: one address-ordered free list, first fit, blocks
// split when more than 6 bytes would be left over, neighbours merged on release. Every block
// starts with a 4-byte header (link word, size word); sizes and offsets are 16-bit.
#include <cstdint>
#include <cstring>

#include "dos/segment.h"

namespace dos {

constexpr uint16_t heap_header_size = 4;  // bytes in front of every block: link and size

void heap_init(uint16_t start, uint16_t size);
// Returns the offset of n usable bytes, or 0 when no free block holds n + 4 bytes.
uint16_t heap_alloc(uint16_t n);
void heap_free(uint16_t pointer);
// Size of the largest free block, header included; 0 when nothing is free.
uint16_t heap_largest();
// True when the free list runs in address order above its head, each block at least a header
// long, inside the segment and apart from the next (touching blocks are always merged).
bool heap_consistent();

// A zero-filled record of type T from the heap; null when the heap refuses.
template <class T>
Near<T> heap_new() {
    uint16_t offset = heap_alloc(static_cast<uint16_t>(sizeof(T)));
    if (offset != 0) std::memset(segment_at(offset), 0, sizeof(T));
    return Near<T>{offset};
}

template <class T>
void heap_delete(Near<T> record) {
    if (record) heap_free(record.offset);
}

}  // namespace dos
