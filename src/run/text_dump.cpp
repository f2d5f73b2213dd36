#include "run/text_dump.h"

#include "dos/file_calls.h"
#include "dos/segment.h"
#include "run/dump_page.h"
#include "screen/message_line.h"

// A line may span blocks: the line buffer carries over from one read to the next, so a CR LF
// pair split by a block boundary ends the line at the CR and the LF makes one more empty line.

namespace run {

namespace {

constexpr int longest_line = 499;  // characters; one more and the file is refused
constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t tab = 0x09;

uint8_t seven_bit(uint16_t buffer, uint16_t i) {
    return *dos::segment_at(static_cast<uint16_t>(buffer + i)) & 0x7F;
}

bool line_end(uint8_t byte) {
    return byte == carriage_return || byte == line_feed;
}

enum class Outcome { shown, esc, refused };

Outcome show_pages(int handle, uint16_t buffer) {
    int row = 0;
    std::string line;
    blank_page();
    bool end = false;
    while (!end) {
        uint16_t n = dos::file_read(handle, buffer, dump_block);
        end = n < dump_block;
        uint16_t i = 0;
        while (i < n) {
            uint8_t byte = 0;
            while (i < n && !line_end(byte = seven_bit(buffer, i)) &&
                   static_cast<int>(line.size()) <= longest_line) {
                if (byte == tab) {
                    line += "   ";
                } else {
                    line += byte < 0x1F ? ' ' : static_cast<char>(byte);
                }
                ++i;
            }
            if (static_cast<int>(line.size()) > longest_line) return Outcome::refused;
            if (i == n) break;
            dump_line(row, line);
            line.clear();
            ++row;
            ++i;
            if (i < n && line_end(seven_bit(buffer, i))) ++i;
            if (row > last_page_row()) {
                if (!next_page()) return Outcome::esc;
                blank_page();
                row = 0;
            }
        }
    }
    dump_line(row, line);
    screen::show_message_wait(end_of_file);
    return Outcome::shown;
}

}  // namespace

void text_dump(const std::string& name) {
    int handle = dos::file_open(name);
    if (handle == dos::no_handle) {
        screen::show_message_wait(name + not_on_disk);
        return;
    }
    if (show_pages(handle, dos::dump_buffer_offset) == Outcome::refused) {
        screen::show_message_wait("This file should be dumped with Hex Dump");
    }
    dos::file_close(handle);
}

}  // namespace run
