#include <string>

#include "dos/services.h"
#include "dos/text.h"
#include "screen/frame.h"
#include "screen/screen.h"

// A title wider than the window is split after its last backslash within the width. What the
// split cannot fit (no backslash there, or a remainder still wider than the window) is cut at
// the frame rather than written over it.

namespace screen {

namespace {

constexpr uint8_t full_block = 0xDB;

std::string padded(std::string_view text, int width) {
    std::string line(text.substr(0, width));
    line.resize(width, ' ');
    return line;
}

std::string centred(std::string_view text, int width) {
    int spare = width - static_cast<int>(text.size());
    return std::string(spare / 2, ' ') + std::string(text) + std::string((spare + 1) / 2, ' ');
}

// Writes one title row of the window: a full block on each frame column around the line.
void title_row(const ScreenWindow& w, int line, std::string_view text, uint8_t attribute) {
    set_window_cursor(0, w.top + line, w.left);
    put_char(0, full_block, w.attribute);
    put_string(0, text, attribute);
    put_char(0, full_block, w.attribute);
}

}  // namespace

int write_title(int window, std::string_view text, uint8_t attribute, int line) {
    ScreenWindow& w = window_record(window);
    text = text.substr(0, dos::text_length(text));
    const int width = w.inner_right - w.inner_left + 1;
    std::string first;
    std::string second;
    if (static_cast<int>(text.size()) <= width) {
        first = centred(text, width);
    } else {
        int split = static_cast<int>(text.substr(0, width).rfind('\\'));
        if (split < 0) {
            first = padded(text, width);
        } else {
            first = padded(text.substr(0, split + 1), width);
            second = padded(text.substr(split + 1), width);
        }
    }

    // A one-line title after a two-line one gives the second title row back to the list area,
    // with the frame's sides and a blank inside.
    if (line == 1 && second.empty() && w.inner_top == w.top + 3) {
        draw_frame_sides(window, w.top + 2);
        dos::bios_scroll(true, 0, blank_attribute(), w.top + 2, w.inner_left, w.top + 2,
                         w.inner_right);
    }
    title_row(w, line, first, attribute);
    if (!second.empty()) {
        ++line;
        title_row(w, line, second, attribute);
    }
    if (line == 1) w.inner_top = static_cast<int16_t>(w.top + 2);
    if (line == 2) w.inner_top = static_cast<int16_t>(w.top + 3);
    return w.inner_bottom - w.inner_top;
}

}  // namespace screen
