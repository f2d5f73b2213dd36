#pragma once
// Draws the PC's 80x25 cells at the top left of the terminal. It remembers what it drew, so a
// paint sends only the cells that changed, with the shortest moves and attribute changes, in
// one write; curses reads the keys and keeps the modes.
#include <array>
#include <string>
#include <vector>

#include "platform/terminal/curses_screen.h"
#include "platform/terminal/terminal_output.h"
#include "platform/video/video.h"

namespace terminal {

struct Painter {
    std::array<video::Cell, video::columns * video::rows> drawn{};
    bool valid = false;  // drawn holds what the terminal shows
    OutputState output;  // the terminal's cursor and attributes
};

// The whole curses screen is to be drawn again (after a resize or a child program).
void invalidate(Painter& painter);

// Sends the changed cells and puts the cursor in place.
void paint(Painter& painter, const video::Video& screen, const CursesScreen& curses);

// Whether the terminal is too small for the 80x25 screen.
bool too_small();

// The notice asking for a larger terminal, its words wrapped to lines of at most width
// characters (a word longer than a line is cut).
std::vector<std::string> size_notice_lines(int columns, int lines, int width);

// Replaces the screen with the notice asking for a larger terminal.
void paint_size_notice();

}  // namespace terminal
