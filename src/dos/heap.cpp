/*
 * Hands out blocks of the data segment from a free list kept in address order. Allocation takes
 * the first block large enough and cuts off what is left over; release puts the block back in its
 * place and joins it to the free neighbours it touches. The order lets a release look at just
 * those two neighbours. heap_init must run before the rest, and a block's size word must stay
 * intact while it is in use, since release relies on it.
 */
#include "dos/heap.h"

// The free list lives in the data segment itself: the head block at heap_head_offset and every
// block's header are two words (link, size). All sums are taken in 16 bits, as the offsets are.

namespace dos {

namespace {

constexpr uint16_t largest_spare = 6;  // a remainder this small travels with the block

uint16_t link_of(uint16_t block) {
    return read_word(block);
}
uint16_t size_of(uint16_t block) {
    return read_word(static_cast<uint16_t>(block + 2));
}
void set_link(uint16_t block, uint16_t link) {
    write_word(block, link);
}
void set_size(uint16_t block, uint16_t size) {
    write_word(static_cast<uint16_t>(block + 2), size);
}
uint16_t end_of(uint16_t block) {
    return static_cast<uint16_t>(block + size_of(block));
}

// Absorbs the free block after b when the two touch.
void merge_with_next(uint16_t b) {
    uint16_t next = link_of(b);
    if (next == 0 || end_of(b) != next) return;
    set_size(b, static_cast<uint16_t>(size_of(b) + size_of(next)));
    set_link(b, link_of(next));
}

}  // namespace

void heap_init(uint16_t start, uint16_t size) {
    // The head block is only a header: it gives the first free block a predecessor, so taking that
    // block needs no special case.
    set_link(heap_head_offset, start);
    set_size(heap_head_offset, heap_header_size);
    set_link(start, 0);
    set_size(start, size);
}

uint16_t heap_alloc(uint16_t n) {
    // Without this test the sum would wrap: 0xFFFE plus the 4 header bytes would become a need of
    // 2.
    if (n > 0xFFFF - heap_header_size) return 0;
    uint16_t need = static_cast<uint16_t>(n + heap_header_size);
    if (link_of(heap_head_offset) == 0) return 0;

    uint16_t prev = heap_head_offset;
    uint16_t cur = link_of(heap_head_offset);
    // The walk stops at the first block that fits or at the last one, so the size is tested again
    // afterwards.
    while (size_of(cur) < need && link_of(cur) != 0) {
        prev = cur;
        cur = link_of(cur);
    }
    if (size_of(cur) < need) return 0;

    // For a need of 20, a block of 30 is split and leaves 10, while one of 26 goes out whole and
    // keeps 26 as its size, so the spare 6 return with it. The sum is in 32 bits because it can
    // pass 0xFFFF.
    if (uint32_t{size_of(cur)} > uint32_t{need} + largest_spare) {
        uint16_t rest = static_cast<uint16_t>(cur + need);
        set_link(rest, link_of(cur));
        set_size(rest, static_cast<uint16_t>(size_of(cur) - need));
        // The caller gets the front part and the rest takes its place in the list, which keeps the
        // address order.
        set_link(prev, rest);
        set_size(cur, need);
    } else {
        set_link(prev, link_of(cur));
    }
    return static_cast<uint16_t>(cur + heap_header_size);
}

void heap_free(uint16_t pointer) {
    uint16_t b = static_cast<uint16_t>(pointer - heap_header_size);
    uint16_t first = link_of(heap_head_offset);
    if (first == 0) {
        set_link(heap_head_offset, b);
        set_link(b, 0);
        return;
    }

    // Finds the last free block below b, or stays on the first one when b lies before them all.
    uint16_t cur = first;
    while (cur < b && link_of(cur) < b && link_of(cur) != 0) cur = link_of(cur);

    if (b < cur) {
        set_link(b, cur);
        set_link(heap_head_offset, b);
    } else if (end_of(cur) == b) {
        set_size(cur, static_cast<uint16_t>(size_of(cur) + size_of(b)));
        // Going on with the grown block lets the last step close a gap: with free blocks of 20 at
        // 100 and 10 at 140, releasing 20 at 120 leaves one block of 50 at 100.
        b = cur;
    } else {
        set_link(b, link_of(cur));
        set_link(cur, b);
    }
    merge_with_next(b);
}

uint16_t heap_largest() {
    uint16_t largest = 0;
    for (uint16_t block = link_of(heap_head_offset); block != 0; block = link_of(block)) {
        // The size includes the header, so the largest request that can succeed is smaller by that
        // much.
        if (size_of(block) > largest) largest = size_of(block);
    }
    return largest;
}

bool heap_consistent() {
    uint32_t low = uint32_t{heap_head_offset} + heap_header_size;
    for (uint16_t block = link_of(heap_head_offset); block != 0; block = link_of(block)) {
        uint32_t end = uint32_t{block} + size_of(block);
        if (block < low || size_of(block) < heap_header_size || end > 0x10000) return false;
        // The next block must start beyond this end, as one starting right at it should have been
        // merged. The bound rises with each block, so a looping list is caught as well.
        low = end + 1;
    }
    return true;
}

}  // namespace dos
