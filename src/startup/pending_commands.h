#pragma once
// Commands whose work is not built yet: each takes its key and changes nothing.
#include "dos/keys.h"

namespace startup {

void pending_command(dos::KeyCode key);

}  // namespace startup
