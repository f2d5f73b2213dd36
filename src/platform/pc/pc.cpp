/*
 * Builds the state in which a new process finds its PC and answers later requests to resize its
 * memory. reset turns kilobytes into a top paragraph, and the prefix, the first block size and
 * every later resize check depend on that value, so it has to run before resize_memory_block.
 * memory_setting supplies the kilobytes; its -1 has to be caught by the caller, because reset
 * takes any value below 1 as the default.
 */
#include "platform/pc/pc.h"

#include <cstdlib>
#include <cstring>

namespace pc {

uint8_t default_critical_handler(uint16_t, uint16_t) {
    return fail_call;
}

std::array<uint8_t, 128> make_command_tail(const std::vector<std::string>& args) {
    std::array<uint8_t, 128> tail{};
    std::string text;
    for (const std::string& arg : args) {
        text += ' ';
        text += arg;
    }
    // The length byte and the carriage return take the other two of the 128 bytes. Arguments "a"
    // and "bc" give length 5 and the return at index 6.
    if (text.size() > 126) text.resize(126);
    tail[0] = static_cast<uint8_t>(text.size());
    std::memcpy(&tail[1], text.data(), text.size());
    tail[1 + text.size()] = '\r';
    return tail;
}

void reset(Pc& machine, int memory_kb, const std::vector<std::string>& args) {
    machine.memory_kb = memory_kb > 0 ? memory_kb : default_memory_kb;
    long top = static_cast<long>(machine.memory_kb) * 64;
    if (top > 0xA000) top = 0xA000;
    machine.top_paragraph = static_cast<uint16_t>(top);
    machine.segment.fill(0);
    machine.psp.fill(0);
    machine.psp[0] = 0xCD;  // INT 20h: the terminate instruction at offset 0
    machine.psp[1] = 0x20;
    machine.psp[2] = static_cast<uint8_t>(machine.top_paragraph & 0xFF);
    machine.psp[3] = static_cast<uint8_t>(machine.top_paragraph >> 8);
    const uint16_t environment_segment = 0x0A00;
    machine.psp[0x2C] = static_cast<uint8_t>(environment_segment & 0xFF);
    machine.psp[0x2D] = static_cast<uint8_t>(environment_segment >> 8);
    std::array<uint8_t, 128> tail = make_command_tail(args);
    std::memcpy(&machine.psp[0x80], tail.data(), tail.size());
    machine.vectors.fill(nullptr);
    machine.vectors[0x24] = default_critical_handler;
    machine.memory_block_paragraphs = static_cast<uint16_t>(machine.top_paragraph - psp_segment);
}

bool resize_memory_block(Pc& machine, uint16_t paragraphs) {
    // The sum is wider than 16 bits, so a request of FFFFh fails instead of wrapping. With top
    // A000h at most 9500h paragraphs fit; a refusal keeps the old size.
    if (psp_segment + static_cast<long>(paragraphs) > machine.top_paragraph) return false;
    machine.memory_block_paragraphs = paragraphs;
    return true;
}

int memory_setting(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value <= 0 || value > 640) return -1;
    return static_cast<int>(value);
}

}  // namespace pc
