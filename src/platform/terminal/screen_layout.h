#pragma once
// Where the PC's 80x25 screen stands on a terminal of a given size. It stands at the top left.
// A terminal of exactly 24 lines leaves out screen row 23, which the program always leaves
// blank, and shows row 24 on its last line. Below the screen, on a taller terminal, a line shows
// the host name of the entry the user points at; on a terminal of exactly 25 lines that line
// takes the place of row 23 when the user asks for it.
#include <array>

#include "platform/video/video.h"

namespace terminal {

constexpr int fewest_lines = video::rows - 1;  // the screen without its blank row 23
constexpr int blank_row = 23;                  // the screen row left out first

// Whether the line of host names is shown (TRELM_HOSTNAMES): "1" also on a terminal of 25
// lines, "0" nowhere, anything else only below the screen of a taller terminal.
enum class NameLineSetting { below_screen, also_on_blank_row, never };

NameLineSetting name_line_setting(const char* value);

struct ScreenLayout {
    bool fits = false;                            // the terminal holds the screen
    std::array<int, video::rows> terminal_row{};  // where each screen row stands; -1: left out
    int name_row = -1;                            // the terminal line of host names; -1: none

    bool operator==(const ScreenLayout&) const = default;
};

ScreenLayout screen_layout(int lines, int columns, NameLineSetting setting);

// The terminal line that shows a screen row, or the nearest one below it for a row left out.
int terminal_row_of(const ScreenLayout& layout, int screen_row);

}  // namespace terminal
