/*
 * Defines an empty handler whose unnamed parameter avoids an unused-parameter warning.
 */
#include "startup/pending_commands.h"

namespace startup {

void pending_command(dos::KeyCode) {}

}  // namespace startup
