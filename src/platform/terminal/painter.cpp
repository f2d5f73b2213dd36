#include "platform/terminal/painter.h"

#include <curses.h>

#include <algorithm>

#include "platform/terminal/glyphs.h"

namespace terminal {

namespace {

// A blank shows only its background, so it takes the foreground (and brightness) of the cell
// before it where the backgrounds agree: the run of colours goes on and no colour change is sent.
CellStyle shown_style(const video::Cell& cell, const CellStyle* before, ColourDepth depth) {
    CellStyle style = cell_style(cell.attribute, depth);
    bool blank = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
    if (blank && before != nullptr && before->background == style.background &&
        before->reverse == style.reverse) {
        style.foreground = before->foreground;
        style.bold = before->bold;
    }
    return style;
}

cchar_t curses_cell(const video::Cell& cell, const CellStyle& style, const CursesScreen& curses) {
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.reverse) attributes |= A_REVERSE;
    int pair = 0;
    if (curses.depth != ColourDepth::none) pair = alloc_pair(style.foreground, style.background);
    if (pair < 0) pair = 0;
    wchar_t text[2] = {static_cast<wchar_t>(glyph(cell.character, curses.utf8)), 0};
    cchar_t result{};
    setcchar(&result, text, attributes, static_cast<short>(pair), nullptr);
    return result;
}

bool row_changed(const Painter& painter, const video::Video& screen, int row) {
    if (!painter.valid) return true;
    for (int column = 0; column < video::columns; ++column) {
        int at = row * video::columns + column;
        if (painter.drawn[at].character != screen.cells[at].character ||
            painter.drawn[at].attribute != screen.cells[at].attribute) {
            return true;
        }
    }
    return false;
}

void paint_row(Painter& painter, const video::Video& screen, const CursesScreen& curses, int row) {
    cchar_t cells[video::columns + 1]{};
    CellStyle before;
    for (int column = 0; column < video::columns; ++column) {
        int at = row * video::columns + column;
        CellStyle style =
            shown_style(screen.cells[at], column == 0 ? nullptr : &before, curses.depth);
        cells[column] = curses_cell(screen.cells[at], style, curses);
        painter.drawn[at] = screen.cells[at];
        before = style;
    }
    mvwadd_wchnstr(stdscr, row, 0, cells, video::columns);
}

}  // namespace

void invalidate(Painter& painter) {
    painter.valid = false;
}

void paint(Painter& painter, const video::Video& screen, const CursesScreen& curses) {
    if (!painter.valid) {
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    for (int row = 0; row < video::rows; ++row) {
        if (row_changed(painter, screen, row)) paint_row(painter, screen, curses, row);
    }
    painter.valid = true;
    wmove(stdscr, std::clamp(screen.cursor_row, 0, video::rows - 1),
          std::clamp(screen.cursor_column, 0, video::columns - 1));
    curs_set(1);
    wrefresh(stdscr);
}

bool too_small() {
    return LINES < video::rows || COLS < video::columns;
}

std::vector<std::string> size_notice_lines(int columns, int lines, int width) {
    std::string text = "trelm needs a terminal of at least " + std::to_string(video::columns) +
                       " columns and " + std::to_string(video::rows) + " lines; this one has " +
                       std::to_string(columns) + " columns and " + std::to_string(lines) +
                       " lines. Make it larger, or press Ctrl-C to quit.";
    std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> wrapped;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > limit) {
            wrapped.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        while (line.size() > limit) {
            wrapped.push_back(line.substr(0, limit));
            line.erase(0, limit);
        }
    }
    if (!line.empty()) wrapped.push_back(line);
    return wrapped;
}

void paint_size_notice() {
    werase(stdscr);
    std::vector<std::string> notice = size_notice_lines(COLS, LINES, COLS);
    for (int row = 0; row < LINES && row < static_cast<int>(notice.size()); ++row) {
        mvwaddstr(stdscr, row, 0, notice[static_cast<std::size_t>(row)].c_str());
    }
    wrefresh(stdscr);
}

}  // namespace terminal
