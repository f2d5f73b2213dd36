#pragma once
// DOS packed dates and times (local time, two-second steps, years 1980 to 2107) and host times.
#include <cstdint>
#include <ctime>

namespace files {

struct PackedTime {
    uint16_t date = 0;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
    uint16_t time = 0;  // bits 15-11 hour, 10-5 minute, 4-0 seconds / 2
};

// A host time as DOS shows it; times before 1980 or after 2107 are held at those limits.
PackedTime pack_time(std::time_t host_time);

// The host time of a DOS date and time in local time; fields out of range are brought into it.
std::time_t unpack_time(uint16_t date, uint16_t time);

}  // namespace files
