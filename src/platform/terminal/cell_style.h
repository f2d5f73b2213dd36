#pragma once
// How an attribute byte shows on the terminal: low nibble foreground, bits 4-6 background in the
// IBM colour order (bit 7, blink, is not shown), as curses colours, or as reverse and bold where
// the terminal has no colours.
#include <cstdint>

namespace terminal {

enum class ColourDepth { none, eight, sixteen };

struct CellStyle {
    int foreground = 7;  // curses colour number; unused without colours
    int background = 0;  // curses colour number; unused without colours
    bool bold = false;
    bool reverse = false;
};

// The curses colour of an IBM colour 0-15 (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8-15 their bright forms).
int curses_colour(int ibm_colour);

CellStyle cell_style(uint8_t attribute, ColourDepth depth);

}  // namespace terminal
