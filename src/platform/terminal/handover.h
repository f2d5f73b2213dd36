#pragma once
// The PC screen while a child program has the terminal (video mode 2): what the program writes
// into the cells then, a message and its key, is shown as lines of text below the child's output.
#include <array>
#include <string>

#include "platform/video/video.h"

namespace terminal {

using Cells = std::array<video::Cell, video::columns * video::rows>;

// True when every cell is blank: the program cleared the screen before it handed it over, and
// the child then starts on a clear terminal with the cursor at the top left.
bool screen_cleared(const video::Video& screen);

// The rows whose cells differ from shown and are not blank, each as its text without trailing
// blanks, joined by carriage return and line feed; shown becomes the cells.
std::string text_of_changed_rows(const video::Video& screen, Cells& shown, bool utf8);

}  // namespace terminal
