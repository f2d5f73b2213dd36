// While the program works the terminal front looks at the screen at most every 20 ms, and at the
// first service call after that.
#include "platform/terminal/work_pace.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using terminal::WorkClock;

TEST(WorkPace, ALookIsDueTwentyMillisecondsAfterTheLastOne) {
    const WorkClock::time_point start = WorkClock::now();
    terminal::WorkPace pace;
    terminal::looked(pace, start);  // the screen was shown before the key that started the work
    const struct {
        int at_ms;  // a service call this long after the start
        bool due;
    } calls[] = {{1, false}, {19, false}, {20, true},  {21, false}, {39, false},
                 {45, true}, {64, false}, {500, true}, {501, false}};
    for (const auto& call : calls) {
        EXPECT_EQ(terminal::look_due(pace, start + milliseconds(call.at_ms)), call.due)
            << call.at_ms << " ms";
    }
}

}  // namespace
