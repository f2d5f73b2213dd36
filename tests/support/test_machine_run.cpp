#include "startup/entry.h"
#include "support/test_machine.h"

namespace support {

void TestMachine::run(std::vector<Step> script) {
    add(std::move(script));
    platform::install(&machine);
    startup::process_entry();
}

}  // namespace support
