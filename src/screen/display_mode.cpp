#include "dos/services.h"
#include "screen/screen.h"

namespace screen {

namespace {
constexpr uint16_t initial_mode_bits = 0x0030;  // equipment word bits 4-5; 11b is monochrome
constexpr uint8_t blue_background = 0x10;
}  // namespace

uint8_t background_bits() {
    return colour_display ? blue_background : 0;
}
uint8_t blank_attribute() {
    return colour_display ? blue_background : 0;
}

bool detect_colour_display() {
    return (dos::bios_equipment_list() & initial_mode_bits) != initial_mode_bits;
}

// Mode 3 on every display: here mode 2 is the one that hands the terminal to a child program,
// and the attributes alone decide whether the screen shows colours.
void set_text_mode() {
    dos::bios_set_video_mode(3);
}

void set_bw_text_mode() {
    dos::bios_set_video_mode(2);
}

}  // namespace screen
