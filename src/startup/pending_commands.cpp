#include "startup/pending_commands.h"

namespace startup {

void pending_command(KeyCode) {}

}  // namespace startup
