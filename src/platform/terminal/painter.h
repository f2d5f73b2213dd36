#pragma once
// Draws the PC's 80x25 cells at the top left of the curses screen. It remembers what it drew, so
// a paint hands curses only the rows that changed and curses sends only the cells that did.
#include <array>
#include <string>
#include <vector>

#include "platform/terminal/curses_screen.h"
#include "platform/video/video.h"

namespace terminal {

struct Painter {
    std::array<video::Cell, video::columns * video::rows> drawn{};
    bool valid = false;  // drawn holds what the curses screen shows
};

// The whole curses screen is to be drawn again (after a resize or a child program).
void invalidate(Painter& painter);

// Puts the changed cells and the cursor on the curses screen and refreshes the terminal.
void paint(Painter& painter, const video::Video& screen, const CursesScreen& curses);

// Whether the terminal is too small for the 80x25 screen.
bool too_small();

// The notice asking for a larger terminal, its words wrapped to lines of at most width
// characters (a word longer than a line is cut).
std::vector<std::string> size_notice_lines(int columns, int lines, int width);

// Replaces the screen with the notice asking for a larger terminal.
void paint_size_notice();

}  // namespace terminal
