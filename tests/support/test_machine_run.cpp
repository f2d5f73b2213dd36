/*
 * Queues the script, starts the platform anew from the stored settings and runs the program's
 * entry to its end.
 */
#include <gtest/gtest.h>

#include "startup/entry.h"
#include "support/test_machine.h"

namespace support {

void TestMachine::run(Script script) {
    add(std::move(script));
    std::string message;
    bool started = platform::start(machine, settings, message);
    ASSERT_TRUE(started) << message;
    platform::install(&machine);
    startup::process_entry();
}

}  // namespace support
