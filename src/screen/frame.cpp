/*
 * Paints a window's border one cell at a time, taking the outer rectangle and attribute from the
 * window's record. The rows at the top edge, just below it and at the bottom edge take the fixed
 * reverse attribute, while the side cells between them follow the window's own.
 */
#include "screen/frame.h"

#include <cstdint>

#include "screen/screen.h"

namespace screen {

namespace {

constexpr uint8_t frame_attribute = reverse_attribute;
constexpr uint8_t left_half_block = 0xDD;
constexpr uint8_t right_half_block = 0xDE;

void frame_cell(int row, int column, uint8_t character, uint8_t attribute) {
    set_window_cursor(0, row, column);
    put_char(0, character, attribute);
}

void frame_row(int row, int left, int right) {
    for (int column = left; column <= right; ++column)
        frame_cell(row, column, ' ', frame_attribute);
}

}  // namespace

void draw_frame(int window) {
    const ScreenWindow& w = window_record(window);
    // On the top row just the two corners are painted; the cells between them keep what they held.
    frame_cell(w.top, w.left, ' ', frame_attribute);
    frame_cell(w.top, w.right, ' ', frame_attribute);
    frame_row(w.top + 1, w.left, w.right);
    for (int row = w.top + 2; row <= w.bottom - 1; ++row) draw_frame_sides(window, row);
    frame_row(w.bottom, w.left, w.right);
}

void draw_frame_sides(int window, int row) {
    const ScreenWindow& w = window_record(window);
    const uint8_t attribute = static_cast<uint8_t>(w.attribute);
    // The lit half of each side cell faces outward, whichever of its colours is the lit one.
    const bool lit_background = (attribute & 0x70) != 0;
    // With attribute 07h the background is black, so the left half block lights the outer half in
    // the foreground colour. With 70h the right half block is drawn dark and leaves the lit
    // background outside.
    frame_cell(row, w.left, lit_background ? right_half_block : left_half_block, attribute);
    frame_cell(row, w.right, lit_background ? left_half_block : right_half_block, attribute);
}

}  // namespace screen
