// The heap under any run of allocations and releases: after each step the free list is in
// address order, its blocks lie inside the heap, touch no other free block (they would have
// merged) and no block in use, the bytes add up, and what a block in use holds is never
// touched by the heap.
#include <cstdint>
#include <vector>

#include "dos/heap.h"
#include "dos/segment.h"
#include "fuzz_check.h"

namespace {

// A block in use as the target remembers it, kept outside the data segment so that the heap's own
// words can be checked against it.
struct Held {
    uint16_t pointer;
    uint16_t size;  // as asked for
    uint8_t fill;
};

constexpr uint16_t header = 4;

uint32_t block_size(uint16_t block) {
    return dos::read_word(static_cast<uint16_t>(block + 2));
}

// Walks the free list through the raw link and size words rather than the heap's own functions,
// then the blocks in use, and compares both with the heap's bounds. The sums are in 32 bits so
// that a bad size shows up instead of wrapping.
void check_heap(uint32_t start, uint32_t size, const std::vector<Held>& held) {
    uint32_t end = start + size;
    uint32_t free_bytes = 0;
    uint32_t previous_end = 0;
    int blocks = 0;
    for (uint16_t block = dos::read_word(dos::heap_head_offset); block != 0;
         block = dos::read_word(block)) {
        // A heap of less than 0xFC00 bytes holds fewer than 16128 blocks of 4 bytes, so a count
        // past 20000 means that the list loops.
        fuzz::check(++blocks <= 20000, "the free list ends");
        uint32_t block_end = block + block_size(block);
        fuzz::check(block >= start && block_end <= end, "a free block lies inside the heap");
        fuzz::check(block_size(block) >= header, "a free block holds its header");
        // A block starting exactly at previous_end fails too, since the two should have been
        // merged. Zero stands for no block seen yet.
        fuzz::check(previous_end == 0 || block > previous_end,
                    "free blocks are in address order and apart");
        for (const Held& h : held) {
            uint32_t used = h.pointer - header;
            uint32_t used_end = used + block_size(static_cast<uint16_t>(used));
            fuzz::check(block_end <= used || block >= used_end, "a free block is not in use");
        }
        free_bytes += block_size(block);
        previous_end = block_end;
    }
    uint32_t used_bytes = 0;
    for (const Held& h : held) {
        uint16_t used = static_cast<uint16_t>(h.pointer - header);
        // The block may be larger than asked for, because a small remainder stays with it; the
        // total below therefore adds the sizes in the headers.
        fuzz::check(block_size(used) >= uint32_t{h.size} + header,
                    "a block holds what was asked for");
        used_bytes += block_size(used);
        const uint8_t* bytes = dos::segment_at(h.pointer);
        for (uint16_t i = 0; i < h.size; ++i) {
            fuzz::check(bytes[i] == h.fill, "a block in use keeps its bytes");
        }
    }
    fuzz::check(free_bytes + used_bytes == size, "free and used bytes make the heap");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::install_platform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    uint32_t start = dos::heap_start_offset;
    // The heap gets at least 64 bytes and ends below 0xFC00, so no offset in it overflows 16 bits.
    uint32_t heap_size = 64 + (uint32_t{data[0]} << 8 | data[1]) % (0xFC00 - start - 64);
    dos::heap_init(static_cast<uint16_t>(start), static_cast<uint16_t>(heap_size));
    std::vector<Held> held;
    // Each step takes three bytes, an action and a value with its high byte first; an incomplete
    // step at the end is dropped.
    for (std::size_t i = 2; i + 2 < size; i += 3) {
        uint16_t value = static_cast<uint16_t>(data[i + 1] << 8 | data[i + 2]);
        if (data[i] & 1) {
            // Bit 1 of the action keeps requests small, so that many blocks can live together. The
            // bytes 3, 2, 89 give the value 601 and so ask for 1 byte.
            uint16_t asked = (data[i] & 2) ? static_cast<uint16_t>(value % 600) : value;
            uint16_t pointer = dos::heap_alloc(asked);
            if (pointer != 0) {
                // The fill follows the input position, so blocks allocated one after the other
                // hold different bytes and an overlap shows.
                uint8_t fill = static_cast<uint8_t>(i);
                for (uint16_t k = 0; k < asked; ++k) dos::segment_at(pointer)[k] = fill;
                held.push_back(Held{pointer, asked, fill});
            } else {
                // The largest free block counts its header, so the header is added to the request
                // here. A request above 0xFFFB is refused whatever is free, as its sum does not
                // fit in 16 bits.
                fuzz::check(dos::heap_largest() < asked + header || asked > 0xFFFF - header,
                            "a refusal means no free block fits");
            }
        } else if (!held.empty()) {
            std::size_t which = value % held.size();
            dos::heap_free(held[which].pointer);
            held.erase(held.begin() + static_cast<long>(which));
        }
        check_heap(start, heap_size, held);
    }
    return 0;
}
