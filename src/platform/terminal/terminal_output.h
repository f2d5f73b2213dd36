#pragma once
// The bytes that move the terminal's cursor and change its attributes, as short as its entry
// allows, kept against what the terminal is known to show: after a change that the painter did
// not make (a child program, a resize) nothing is known and the first bytes say everything.
#include <string>

#include "platform/terminal/cell_style.h"
#include "platform/terminal/terminal_codes.h"

namespace terminal {

struct OutputState {
    int row = -1;  // the cursor, -1 when it is not known
    int column = -1;
    bool wrap_pending = false;  // the cursor stands past the last column of row
    bool style_known = false;   // style holds the terminal's attributes
    CellStyle style;
};

// Nothing is known any more.
void forget(OutputState& state);

// The screen was cleared: the cursor is at the top left.
void cleared(OutputState& state);

// Moves the cursor to a row and column (0-based).
void move_to(std::string& out, OutputState& state, const TerminalCodes& codes, int row, int column);

// Sets the attributes of the cells that follow.
void set_style(std::string& out, OutputState& state, const TerminalCodes& codes,
               const CellStyle& style, ColourDepth depth);

// One character was written at the cursor, on a terminal of that many columns.
void advance(OutputState& state, const TerminalCodes& codes, int terminal_columns);

}  // namespace terminal
