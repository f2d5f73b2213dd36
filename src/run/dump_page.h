#pragma once
// What both dumps share: the viewing area (the dump window), its lines, its page key and the
// read buffer.
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace run {

using screen::dump_window;
constexpr uint16_t dump_block = 512;  // bytes read at a time
constexpr char not_on_disk[] = " not on disk";
constexpr char end_of_file[] = "End of file ";

// Writes text on a row of the viewing area in normal attributes; the frame clips it.
void dump_line(int row, std::string_view text);
// Waits for PgDn, Space or Enter (true: next page) or Esc (false); other keys are ignored.
bool next_page();
// Blanks the viewing area for a new page.
void blank_page();
// The 0-based row of a page's last line: 19, or 18 under a two-line title.
int last_page_row();

}  // namespace run
