#include "platform/files/critical.h"

#include "platform/pc/pc.h"

namespace files {

namespace {

// AH as DOS passes it for a disk error: bit 7 clear, ignore, retry and fail allowed (bits 5, 4
// and 3), bit 0 set for a write.
constexpr uint8_t disk_error_flags = 0x38;

}  // namespace

bool retry_after_critical_error(const CriticalHook& hook, int drive, uint8_t code, bool writing) {
    if (hook.machine == nullptr) return false;
    pc::InterruptHandler handler = hook.machine->vectors[0x24];
    if (handler == nullptr) return false;
    uint8_t flags = disk_error_flags | (writing ? 0x01 : 0x00);
    uint16_t ax = static_cast<uint16_t>((flags << 8) | (drive & 0xFF));
    uint8_t action = handler(ax, code);
    if (action == pc::retry) return true;
    if (action == pc::abort_program && hook.on_abort != nullptr) hook.on_abort();
    return false;
}

}  // namespace files
