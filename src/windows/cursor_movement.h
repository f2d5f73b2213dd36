#pragma once
// The eight cursor keys of a directory window.
#include "screen/message_line.h"

namespace windows {

void move_cursor(dos::KeyCode key);

}  // namespace windows
