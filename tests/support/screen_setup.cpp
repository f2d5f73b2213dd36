/*
 * Prepares the heap, then the display type, the screen records and the directory windows.
 */
#include "support/screen_setup.h"

#include "dos/heap.h"
#include "screen/screen.h"

namespace support {

void set_up_screen(bool colour) {
    dos::heap_init(dos::heap_start_offset, 56392);
    screen::colour_display = colour;
    screen::init_screen();
    screen::define_screen_windows();
}

}  // namespace support
