#include "platform/files/critical.h"

#include <sys/stat.h>

#include "platform/pc/pc.h"

namespace files {

namespace {

// AH as DOS passes it for a disk error: bit 7 clear, ignore, retry and fail allowed (bits 5, 4
// and 3), bit 0 set for a write.
constexpr uint8_t disk_error_flags = 0x38;

bool root_present(const Drive& drive) {
    struct stat status {};
    return stat(drive.root.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool retry_after_critical_error(FilesState& state, int drive, uint8_t code, bool writing) {
    if (state.machine == nullptr) return false;
    pc::InterruptHandler handler = state.machine->vectors[0x24];
    if (handler == nullptr) return false;
    uint8_t flags = disk_error_flags | (writing ? 0x01 : 0x00);
    uint16_t ax = static_cast<uint16_t>((flags << 8) | (drive & 0xFF));
    uint8_t action = handler(ax, code);
    if (action == pc::retry) return true;
    if (action == pc::abort_program && state.on_abort != nullptr) state.on_abort();
    return false;
}

Error ensure_ready(FilesState& state, int drive, bool writing) {
    while (!root_present(state.drives[drive])) {
        if (!retry_after_critical_error(state, drive, not_ready_code, writing)) {
            return drive_not_ready;
        }
    }
    return ok;
}

Error ensure_writable(FilesState& state, int drive) {
    while (state.drives[drive].read_only) {
        if (!retry_after_critical_error(state, drive, write_protect_code, true)) {
            return write_protect_error;
        }
    }
    return ok;
}

}  // namespace files
