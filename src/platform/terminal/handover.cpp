/*
 * Compares the screen's cells with a copy of what was shown before and turns the rows that differ
 * into text. Blankness is judged by the character alone, so a coloured but empty cell still counts
 * as blank.
 */
#include "platform/terminal/handover.h"

#include <algorithm>

#include "platform/terminal/glyphs.h"

namespace terminal {

namespace {

bool blank(uint8_t character) {
    return character == ' ' || character == 0x00 || character == 0xFF;
}

// The attribute counts too: a row that only changed colour is a changed row. The row must lie
// within 0 to video::rows - 1, as nothing here checks it.
bool same_row(const video::Video& screen, const Cells& shown, int row) {
    auto begin = screen.cells.begin() + row * video::columns;
    return std::equal(begin, begin + video::columns, shown.begin() + row * video::columns,
                      [](const video::Cell& a, const video::Cell& b) {
                          return a.character == b.character && a.attribute == b.attribute;
                      });
}

std::string row_text(const video::Video& screen, int row, bool utf8) {
    int end = video::columns;
    while (end > 0 && blank(video::cell(screen, row, end - 1).character)) --end;
    std::string text;
    for (int column = 0; column < end; ++column) {
        append_glyph(text, video::cell(screen, row, column).character, utf8);
    }
    return text;
}

}  // namespace

bool screen_cleared(const video::Video& screen) {
    return std::all_of(screen.cells.begin(), screen.cells.end(),
                       [](const video::Cell& c) { return blank(c.character); });
}

std::string text_of_changed_rows(const video::Video& screen, Cells& shown, bool utf8) {
    std::string text;
    for (int row = 0; row < video::rows; ++row) {
        if (same_row(screen, shown, row)) continue;
        std::string line = row_text(screen, row, utf8);
        if (line.empty()) continue;
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    // Rows skipped as blank are recorded too, so the next call compares against the latest cells.
    shown = screen.cells;
    return text;
}

}  // namespace terminal
