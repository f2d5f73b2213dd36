#pragma once
// The critical-error hook: a floppy drive that is not ready asks for a disk and is tried again;
// every other critical error goes to the handler that was in place before, parked in vector 90h.
#include <cstdint>

namespace run {

void install_critical_handler();
void remove_critical_handler();
// The handler itself, as DOS calls it through vector 24h.
uint8_t critical_handler(uint16_t ax, uint16_t di);
// Asks for a disk in drive A: (0) or B: (1) and waits for a key.
void drive_prompt(int error_code, int drive);

}  // namespace run
