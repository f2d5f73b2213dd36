#include "screen_fixture.h"

#include "dos/heap.h"
#include "screen/screen.h"

namespace screen_test {

void set_up_screen(bool colour) {
    dos::heap_init(dos::heap_start_offset, 56392);
    screen::colour_display = colour;
    screen::init_screen();
    screen::define_window(1, 0x07, 0, 0, 22, 38);
    screen::define_window(2, 0x07, 0, 41, 22, 79);
    screen::define_window(3, 0x07, 23, 0, 24, 79, false);
}

std::string glyphs(uint8_t character, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += support::glyph(character);
    return out;
}

}  // namespace screen_test
