/*
 * Reads and writes little-endian words and NUL-terminated texts in the current platform's 64 KB
 * segment, asking for its base on each call.
 */
#include "dos/segment.h"

#include "platform/platform.h"

namespace dos {

uint8_t* segment_bytes() {
    return platform::current().pc.segment.data();
}

uint16_t read_word(uint16_t offset) {
    uint8_t* bytes = segment_bytes();
    // The cast wraps the second byte's offset, so a word at FFFFh takes its high byte from offset
    // 0.
    return static_cast<uint16_t>(bytes[offset] | (bytes[static_cast<uint16_t>(offset + 1)] << 8));
}

void write_word(uint16_t offset, uint16_t value) {
    uint8_t* bytes = segment_bytes();
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[static_cast<uint16_t>(offset + 1)] = static_cast<uint8_t>(value >> 8);
}

std::string read_text(uint16_t offset, uint16_t capacity) {
    std::string text;
    const uint8_t* bytes = segment_bytes();
    for (uint32_t i = 0; i < capacity && offset + i < 65536u; ++i) {
        if (bytes[offset + i] == 0) break;
        text += static_cast<char>(bytes[offset + i]);
    }
    return text;
}

void write_text(uint16_t offset, uint16_t capacity, std::string_view text) {
    if (capacity == 0) return;
    // Capacity 10 at offset 65530 leaves room for min(9, 5) = 5 characters, and the NUL lands on
    // 65535, the last byte.
    uint32_t room = std::min<uint32_t>(capacity - 1u, 65535u - offset);
    uint32_t length = std::min<uint32_t>(static_cast<uint32_t>(text.size()), room);
    uint8_t* bytes = segment_bytes();
    std::memcpy(bytes + offset, text.data(), length);
    bytes[offset + length] = 0;
}

}  // namespace dos
