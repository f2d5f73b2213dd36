#pragma once
// Commands whose work is not built yet: each takes its key and changes nothing.
#include "screen/message_line.h"

namespace startup {

void pending_command(dos::KeyCode key);

}  // namespace startup
