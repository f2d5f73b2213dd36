#pragma once
// DOS console output onto the PC's text screen, as the BIOS teletype writes it: the byte at the
// cursor in the attribute the cell already has, the cursor moving on, wrapping at the right
// edge and scrolling the whole screen at the bottom.
#include <cstdint>

#include "platform/video/video.h"

namespace terminal {

// Writes one byte; carriage return, line feed, backspace, tab and bell act as on the PC.
void teletype_output(video::Video& screen, uint8_t byte);

}  // namespace terminal
