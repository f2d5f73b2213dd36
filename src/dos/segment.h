#pragma once
// The program's 64 KB data segment and the typed 16-bit handles of the records in it.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dos {

// Layout of the static data at the start of the segment; the heap begins at heap_start_offset.
constexpr uint16_t environment_copy_offset = 0x0000;  // 1024 bytes, then 16 zero bytes
constexpr uint16_t environment_copy_size = 1024;
constexpr uint16_t psp_copy_offset = 0x0410;           // 256 bytes
constexpr uint16_t command_tail_copy_offset = 0x0510;  // 128 bytes
constexpr uint16_t find_buffer_offset = 0x0590;        // 128 bytes: the disk transfer area
constexpr uint16_t heap_head_offset = 0x0610;          // 4 bytes: the free list's head block
constexpr uint16_t dump_buffer_offset = 0x0620;        // 512 bytes: the dumps' read buffer
constexpr uint16_t heap_start_offset = 0x1FB0;

uint8_t* segment_bytes();
inline uint8_t* segment_at(uint16_t offset) {
    return segment_bytes() + offset;
}

uint16_t read_word(uint16_t offset);
void write_word(uint16_t offset, uint16_t value);

// A record in the data segment, named by its 16-bit offset; offset 0 is null. The records are
// packed, so any offset is a valid place for one.
template <class T>
struct Near {
    uint16_t offset = 0;
    T* get() const { return offset == 0 ? nullptr : reinterpret_cast<T*>(segment_at(offset)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return offset != 0; }
    bool operator==(const Near&) const = default;
} __attribute__((packed));

// A NUL-terminated text in a segment buffer of fixed capacity (the NUL included).
std::string read_text(uint16_t offset, uint16_t capacity);
// Writes text into the buffer, cut to capacity - 1 bytes, and ends it with a NUL.
void write_text(uint16_t offset, uint16_t capacity, std::string_view text);

}  // namespace dos
