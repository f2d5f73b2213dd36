#pragma once
// The numbered screen rectangles over the BIOS video services: frames, titles, a logical cursor
// per window, clipping at the right edge, scrolling, and the single saved-cursor slot.
#include <array>
#include <cstdint>
#include <string_view>

#include "dos/segment.h"

namespace screen {

// One numbered rectangle. Rows and columns are absolute screen positions, the cursor is
// relative to the inner rectangle.
struct ScreenWindow {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
    int16_t cursor_row;
    int16_t cursor_column;
    int16_t attribute;
    int16_t inner_top;
    int16_t inner_left;
    int16_t inner_bottom;
    int16_t inner_right;
} __attribute__((packed));

constexpr int window_count = 6;

// The numbered rectangles.
constexpr int left_window = 1;  // the two directory windows
constexpr int right_window = 2;
constexpr int bottom_lines = 3;  // the command bar and the message line below the windows
constexpr int dump_window = 4;   // a dump, over the whole width

// The directory window beside window w.
constexpr int other_window(int w) {
    return 3 - w;
}

// The attributes the program writes with: foreground in the low nibble, background in the high.
constexpr uint8_t plain_attribute = 0x07;               // light grey on black
constexpr uint8_t bright_attribute = 0x0F;              // white on black
constexpr uint8_t reverse_attribute = 0x70;             // black on light grey
constexpr uint8_t title_attribute = reverse_attribute;  // titles and status lines on frames
constexpr int default_attribute = -1;  // use the window's attribute / the background bits

extern std::array<dos::Near<ScreenWindow>, window_count> screen_table;
extern bool colour_display;
extern uint16_t saved_cursor;  // row in the high byte, column in the low byte

uint8_t background_bits();  // 10h on a colour display, else 0
uint8_t blank_attribute();  // 10h on a colour display, else 0

ScreenWindow& window_record(int window);

void init_screen();
bool detect_colour_display();
void set_text_mode();
void set_bw_text_mode();
void define_window(int window, uint8_t attribute, int top, int left, int bottom, int right,
                   bool framed = true);
// The two directory windows and the bottom lines, framed and blank, as at start-up.
void define_screen_windows();
void clear_window(int window);
void clear_screen();
void scroll_window(int window, int lines, bool up);
void scroll_up(int window, int lines = 1);
void scroll_down(int window, int lines = 1);
void set_window_cursor(int window, int row, int column);
void place_cursor(int window);
void put_char(int window, uint8_t character, int attribute = default_attribute,
              int extra = default_attribute);
void put_string(int window, std::string_view text, int attribute = default_attribute,
                int extra = default_attribute);
void back_space(int window);
// Writes text centred on frame line `line` between two full blocks; a text wider than the
// window is split after its last backslash within the width onto a second line. What still
// does not fit (no such backslash, or a second line wider than the window) is cut at the
// frame. Returns inner bottom - inner top afterwards.
int write_title(int window, std::string_view text, uint8_t attribute, int line = 1);
void save_cursor();
void restore_cursor();

}  // namespace screen
