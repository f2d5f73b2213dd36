/*
 * Filters output one byte at a time, with the caller's filter object carrying the escape state
 * between calls.
 */
#include "platform/terminal/host_console.h"

namespace terminal {

namespace {
constexpr uint8_t escape = 0x1B;
bool line_end(uint8_t byte) {
    return byte == '\r' || byte == '\n';
}
bool plain_control(uint8_t byte) {
    return line_end(byte) || byte == '\b' || byte == '\t' || byte == '\a';
}
}  // namespace

bool pass_to_host(HostConsoleFilter& filter, uint8_t byte) {
    if (byte == escape) filter.in_escape = true;
    if (filter.in_escape) {
        if (!line_end(byte)) return false;
        // The line end that closes an escape falls through and passes itself.
        filter.in_escape = false;
    }
    return byte >= 0x20 || plain_control(byte);
}

}  // namespace terminal
