#include "run/hex_dump.h"

#include <cstring>

#include "dos/file_calls.h"
#include "dos/segment.h"
#include "run/dump_page.h"
#include "screen/message_line.h"

namespace run {

namespace {

char high_digit(uint8_t byte) {
    return "0123456789ABCDEF"[byte >> 4];
}
char low_digit(uint8_t byte) {
    return "0123456789ABCDEF"[byte & 0x0F];
}

// The 77-character line of 16 bytes: their digits in groups of four, then the characters
// between asterisks, a full stop for anything outside 20h-7Eh.
std::string hex_line(const uint8_t* bytes) {
    std::string hex;
    std::string characters;
    for (int i = 0; i < 16; ++i) {
        hex += high_digit(bytes[i]);
        hex += low_digit(bytes[i]);
        hex += ' ';
        if (i == 3 || i == 7 || i == 11) hex += ' ';
        characters += bytes[i] >= 0x20 && bytes[i] <= 0x7E ? static_cast<char>(bytes[i]) : '.';
    }
    return "  " + hex + "    *" + characters + "*  ";
}

// Shows the file from an open handle; false when the user ended it with Esc.
bool show_pages(int handle, uint16_t buffer) {
    int row = 0;
    blank_page();
    bool end = false;
    while (!end) {
        std::memset(dos::segment_at(buffer), 0, dump_block);
        uint16_t n = dos::file_read(handle, buffer, dump_block);
        end = n < dump_block;
        for (uint16_t start = 0; start < n; start += 16) {
            dump_line(row, hex_line(dos::segment_at(buffer + start)));
            if (++row > last_page_row()) {
                if (!next_page()) return false;
                blank_page();
                row = 0;
            }
        }
    }
    screen::show_message_wait(end_of_file);
    return true;
}

}  // namespace

void hex_dump(const std::string& name) {
    int handle = dos::file_open(name);
    if (handle == dos::no_handle) {
        screen::show_message_wait(name + not_on_disk);
        return;
    }
    show_pages(handle, dos::dump_buffer_offset);
    dos::file_close(handle);
}

}  // namespace run
