/*
 * Spaces looks by one shared last_look; a refused look leaves it unchanged, so frequent calls
 * cannot put the next one off.
 */
#include "platform/terminal/work_pace.h"

namespace terminal {

bool look_due(WorkPace& pace, WorkClock::time_point now) {
    if (now - pace.last_look < look_interval) return false;
    pace.last_look = now;
    return true;
}

void looked(WorkPace& pace, WorkClock::time_point now) {
    pace.last_look = now;
}

}  // namespace terminal
