/*
 * Builds terminal output in a string supplied by the caller while OutputState keeps what the
 * terminal will show once those bytes have been sent. For each cell the painter moves, sets the
 * style, appends the character itself and then calls advance, since nothing here sees the
 * character. A state that no longer matches the terminal has to go through forget, or needed bytes
 * would be left out.
 */
#include "platform/terminal/terminal_output.h"

#include <cctype>
#include <vector>

namespace terminal {

namespace {

constexpr int short_step = 4;  // columns for which single steps beat a parameter

// True for a string of the form ESC [ digits and semicolons m.
bool plain_sgr(const std::string& text) {
    // The loop below stops short of the final m, so an empty parameter list, ESC [ m, also passes.
    if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[' || text.back() != 'm') return false;
    for (size_t i = 2; i + 1 < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != ';') return false;
    }
    return true;
}

// The attribute changes, those of the plain ESC [ ... m form joined into one sequence.
void append_joined(std::string& out, const std::vector<std::string>& parts) {
    // Bold as ESC [ 1 m and a colour as ESC [ 31 m leave as ESC [ 1;31 m. Parts of another form go
    // out at once, ahead of the joined sequence.
    std::string joined;
    for (const std::string& part : parts) {
        if (!plain_sgr(part)) {
            out += part;
            continue;
        }
        std::string parameters = part.substr(2, part.size() - 3);
        if (!joined.empty() && !parameters.empty()) joined += ';';
        joined += parameters;
    }
    if (!joined.empty()) out += "\x1b[" + joined + "m";
}

}  // namespace

void forget(OutputState& state) {
    state = OutputState{};
}

void cleared(OutputState& state) {
    state.row = 0;
    state.column = 0;
    state.wrap_pending = false;
}

void move_to(std::string& out, OutputState& state, const TerminalCodes& codes, int row,
             int column) {
    // With a wrap pending, the recorded column is not where the next character would land, so even
    // a move to the same place must send bytes.
    if (!state.wrap_pending && state.row == row && state.column == column) return;
    std::string best = with_parameters(codes.cup, row, column);
    std::string other;
    if (state.row == row && !state.wrap_pending && state.column >= 0) {
        int step = column - state.column;
        // With a one-byte cub1, going from column 12 to column 9 costs three bytes, fewer than an
        // absolute move with its row and column.
        if (step < 0 && -step <= short_step && !codes.cub1.empty()) {
            for (int i = 0; i < -step; ++i) other += codes.cub1;
        } else if (step == 1 && !codes.cuf1.empty()) {
            other = codes.cuf1;
        } else if (step > 0) {
            other = with_parameters(codes.cuf, step);
        }
        // Column 0 of the same row needs only the carriage return, which replaces whatever
        // relative move was found above.
        if (column == 0 && !codes.cr.empty()) other = codes.cr;
    } else if (state.row >= 0 && row == state.row + 1 && column == 0 && !codes.cr.empty()) {
        // A carriage return also ends a wrap that is pending; the line feed goes down one.
        other = codes.cr + "\n";
    }
    // The absolute move stays unless the relative one is strictly shorter; an empty other means
    // that no relative move applies.
    if (!other.empty() && other.size() < best.size()) best = other;
    out += best;
    state.row = row;
    state.column = column;
    state.wrap_pending = false;
}

void set_style(std::string& out, OutputState& state, const TerminalCodes& codes,
               const CellStyle& style, ColourDepth depth) {
    bool colours = depth != ColourDepth::none;
    const CellStyle& now = state.style;
    if (state.style_known && now.bold == style.bold && now.reverse == style.reverse &&
        (!colours || (now.foreground == style.foreground && now.background == style.background))) {
        return;
    }
    // Bold and reverse have no code of their own here to end them, so dropping either one means
    // starting again from sgr0. That also resets the colours, which is why from_plain makes every
    // wanted attribute go out again.
    bool from_plain =
        !state.style_known || (now.bold && !style.bold) || (now.reverse && !style.reverse);
    std::vector<std::string> parts;
    if (from_plain) out += codes.sgr0;
    if (style.bold && (from_plain || !now.bold)) parts.push_back(codes.bold);
    if (style.reverse && (from_plain || !now.reverse)) parts.push_back(codes.reverse);
    if (colours && (from_plain || now.foreground != style.foreground)) {
        parts.push_back(with_parameters(codes.setaf, style.foreground));
    }
    if (colours && (from_plain || now.background != style.background)) {
        parts.push_back(with_parameters(codes.setab, style.background));
    }
    append_joined(out, parts);
    // now refers to state.style, so the new style may be stored only after all the comparisons.
    state.style = style;
    state.style_known = true;
}

void advance(OutputState& state, const TerminalCodes& codes, int terminal_columns) {
    // A character written while a wrap is pending lands on a new line and may scroll the screen,
    // so the position is given up and the next move_to is absolute.
    if (state.row < 0 || state.wrap_pending) {
        state.row = -1;
        state.column = -1;
        state.wrap_pending = false;
        return;
    }
    if (state.column + 1 < terminal_columns) {
        ++state.column;
    } else if (!codes.auto_margins) {
        // The cursor stays on the last column.
    } else if (codes.late_wrap) {
        // The column stays at the last one; the flag alone tells that the next character would
        // wrap.
        state.wrap_pending = true;
    } else {
        ++state.row;
        state.column = 0;
    }
}

}  // namespace terminal
