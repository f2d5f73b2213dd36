/*
 * Splits an attribute byte into two colours and expresses them in what the colour depth allows.
 */
#include "platform/terminal/cell_style.h"

#include <curses.h>

#include <array>

namespace terminal {

namespace {

// Indexed by IBM colour; the two orders swap red and blue, so IBM 1 becomes curses 4.
constexpr std::array<int, 8> ibm_to_curses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};

constexpr int bright = 8;

}  // namespace

int curses_colour(int ibm_colour) {
    return ibm_to_curses[ibm_colour & 7] + (ibm_colour & bright);
}

CellStyle cell_style(uint8_t attribute, ColourDepth depth) {
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    CellStyle style;
    switch (depth) {
        case ColourDepth::none:
            // Without colours, any background but black shows as reverse: 70h is reverse only, 1Eh
            // reverse and bold.
            style.reverse = background != 0;
            style.bold = (foreground & bright) != 0;
            break;
        case ColourDepth::eight:
            // Bold carries the bright bit here, since only colours 0-7 exist: 1Eh gives bold 3 on
            // 4, but plain 11 on 4 with sixteen.
            style.foreground = curses_colour(foreground & 7);
            style.background = curses_colour(background);
            style.bold = (foreground & bright) != 0;
            break;
        case ColourDepth::sixteen:
            style.foreground = curses_colour(foreground);
            style.background = curses_colour(background);
            break;
    }
    return style;
}

}  // namespace terminal
