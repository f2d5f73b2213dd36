#pragma once
// How often the terminal front looks at the screen and the keys while the program works: at
// most every 20 ms, so that painting costs a copy of many small files nothing, and at the first
// service the program calls after that, so that a change reaches the terminal within about
// 50 ms while the program keeps calling on the platform. No timer and no thread is involved.
#include <chrono>

namespace terminal {

using WorkClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds look_interval{20};

struct WorkPace {
    WorkClock::time_point last_look{};  // the last paint, at work or before a key wait
};

// Whether a look is due at now; when it is, now becomes the last look.
bool look_due(WorkPace& pace, WorkClock::time_point now);

// The screen was shown at now, before a key wait or at the start: the next look is 20 ms on.
void looked(WorkPace& pace, WorkClock::time_point now);

}  // namespace terminal
