#include "run/critical_handler.h"

#include "dos/services.h"
#include "screen/message_line.h"

namespace run {

namespace {

constexpr uint8_t critical_vector = 0x24;
constexpr uint8_t parked_vector = 0x90;
constexpr int drive_not_ready = 2;

}  // namespace

void install_critical_handler() {
    dos::dos_set_vector(parked_vector, dos::dos_get_vector(critical_vector));
    dos::dos_set_vector(critical_vector, critical_handler);
}

void remove_critical_handler() {
    dos::dos_set_vector(critical_vector, dos::dos_get_vector(parked_vector));
}

uint8_t critical_handler(uint16_t ax, uint16_t di) {
    bool disk_error = (ax & 0x8000) == 0;
    // The whole drive number: its low four bits alone would take Q: and R: for A: and B:.
    int drive = ax & 0xFF;
    if (!disk_error || drive > 1 || (di & 0x0F) != drive_not_ready) {
        return dos::dos_get_vector(parked_vector)(ax, di);
    }
    drive_prompt(drive_not_ready, drive);
    return dos::critical_retry;
}

void drive_prompt(int, int drive) {
    screen::show_message_wait(drive == 0 ? "Install disk in drive A: - "
                                         : "Install disk in drive B: - ");
}

}  // namespace run
