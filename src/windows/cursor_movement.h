#pragma once
// The eight cursor keys of a directory window.
#include "startup/prompts.h"

namespace windows {

void move_cursor(startup::KeyCode key);

}  // namespace windows
