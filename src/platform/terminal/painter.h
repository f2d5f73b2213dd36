#pragma once
// Draws the PC's 80x25 cells at the top left of the terminal, as its layout places them, and
// the line of host names where the layout has one. It remembers what it drew, so a paint sends
// only the cells that changed, with the shortest moves and attribute changes, in one write;
// curses reads the keys and keeps the modes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/curses_screen.h"
#include "platform/terminal/screen_layout.h"
#include "platform/terminal/terminal_output.h"
#include "platform/video/video.h"

namespace terminal {

struct Painter {
    std::array<video::Cell, video::columns * video::rows> drawn{};
    std::string name_drawn;      // the line of host names as sent
    int name_width = 0;          // the columns of name_drawn
    uint8_t name_attribute = 0;  // the attribute it was sent in, on the screen's blank row
    ScreenLayout layout;         // where drawn stands on the terminal
    bool valid = false;          // drawn and name_drawn hold what the terminal shows
    OutputState output;          // the terminal's cursor and attributes
};

// The whole curses screen is to be drawn again (after a resize or a child program).
void invalidate(Painter& painter);

// Where the screen stands on the terminal as it is now.
ScreenLayout current_layout(NameLineSetting setting);

// Sends the changed cells and the line of host names (host_path, empty for a blank line) where
// the layout has one, and puts the cursor in place.
void paint(Painter& painter, const video::Video& screen, const CursesScreen& curses,
           const ScreenLayout& layout, std::string_view host_path);

// Whether the terminal is too small for the screen (80 columns, 24 lines).
bool too_small();

// The notice asking for a larger terminal, its words wrapped to lines of at most width
// characters (a word longer than a line is cut).
std::vector<std::string> size_notice_lines(int columns, int lines, int width);

// Replaces the screen with the notice asking for a larger terminal.
void paint_size_notice();

}  // namespace terminal
