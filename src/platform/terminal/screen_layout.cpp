/*
 * Works out from the terminal's size and the name line setting alone which terminal line shows
 * each screen row and which one, if any, takes the host names.
 */
#include "platform/terminal/screen_layout.h"

#include <cstddef>
#include <string_view>

namespace terminal {

NameLineSetting name_line_setting(const char* value) {
    std::string_view text = value != nullptr ? value : "";
    if (text == "1") return NameLineSetting::also_on_blank_row;
    if (text == "0") return NameLineSetting::never;
    return NameLineSetting::below_screen;
}

ScreenLayout screen_layout(int lines, int columns, NameLineSetting setting) {
    ScreenLayout layout;
    layout.fits = lines >= fewest_lines && columns >= video::columns;
    for (int row = 0; row < video::rows; ++row) layout.terminal_row[static_cast<size_t>(row)] = row;
    if (!layout.fits) return layout;
    if (lines == fewest_lines) {
        layout.terminal_row[static_cast<size_t>(blank_row)] = -1;
        layout.terminal_row.back() = blank_row;
    } else if (lines == video::rows) {
        if (setting == NameLineSetting::also_on_blank_row) {
            layout.terminal_row[static_cast<size_t>(blank_row)] = -1;
            layout.name_row = blank_row;
        }
    } else if (setting != NameLineSetting::never) {
        layout.name_row = video::rows;
    }
    return layout;
}

int terminal_row_of(const ScreenLayout& layout, int screen_row) {
    // Only row 23 is ever left out, so asking for it gives the line of row 24: 23 on a terminal of
    // 24 lines, 24 on one of 25.
    for (int row = screen_row; row < video::rows; ++row) {
        int shown = layout.terminal_row[static_cast<size_t>(row)];
        if (shown >= 0) return shown;
    }
    return layout.terminal_row.back();
}

}  // namespace terminal
