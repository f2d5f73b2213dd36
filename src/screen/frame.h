#pragma once
// The frame of a window: reverse-video spaces on the top, title and bottom rows, half blocks on
// the sides, drawn cell by cell through window 0.

namespace screen {

// Draws the frame around the outer rectangle of a window whose rectangles are already set.
void draw_frame(int window);
// Draws the two side cells of the frame on a screen row of the window.
void draw_frame_sides(int window, int row);

}  // namespace screen
