/*
 * The start value comes from local time once; each later reading adds the steady milliseconds
 * elapsed, cut to hundredths.
 */
#include "platform/pc/clock.h"

#include <ctime>

namespace pc {

HostClock::HostClock() : set_at(std::chrono::steady_clock::now()) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    // On failure set_to stays 0, so the count starts from midnight.
    if (localtime_r(&now, &parts) == nullptr) return;
    set_to = static_cast<uint32_t>((parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec) * 100);
}

uint32_t HostClock::time_of_day() {
    auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - set_at);
    // From 23:59:59 (8639900), 1500 ms later gives 8640050, which wraps to 50.
    uint64_t hundredths = set_to + static_cast<uint64_t>(since.count()) / 10;
    return static_cast<uint32_t>(hundredths % hundredths_per_day);
}

}  // namespace pc
