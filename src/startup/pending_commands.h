#pragma once
// Commands whose work is not built yet: each takes its key and changes nothing.
#include "startup/prompts.h"

namespace startup {

void pending_command(KeyCode key);

}  // namespace startup
