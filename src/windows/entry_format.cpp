#include "windows/entry_format.h"

#include <algorithm>
#include <string_view>

#include "dos/text.h"

namespace windows {

namespace {

// The unit letters of the figures; each is 1024 of the one before. P and E only hold figures
// that no disk of today reaches, so a figure never loses digits.
constexpr std::string_view unit_letters = "KMGTPE";

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Month, day and year as six digits, blanks shown as zeros: 3 May 1989 gives 050389.
std::string date_text(uint16_t date) {
    std::string text = dos::int_to_text(static_cast<int16_t>((date >> 5) & 0x0F), 2) +
                       dos::int_to_text(static_cast<int16_t>(date & 0x1F), 2) +
                       dos::int_to_text(static_cast<int16_t>((date >> 9) + 80), 2);
    for (char& c : text) {
        if (c == ' ') c = '0';
    }
    return text;
}

// Hour with a leading blank, a colon and two-digit minutes: " 9:05".
std::string time_text(uint16_t time) {
    std::string minutes = dos::int_to_text(static_cast<int16_t>((time >> 5) & 0x3F), 2);
    if (minutes[0] == ' ') minutes[0] = '0';
    return dos::int_to_text(static_cast<int16_t>(time >> 11), 2) + ":" + minutes;
}

std::string attribute_letters(uint8_t attrib) {
    std::string letters = "   ";
    if (attrib & attrib_system) letters[0] = 'S';
    if (attrib & attrib_hidden) letters[1] = 'H';
    if (attrib & attrib_read_only) letters[2] = 'R';
    return letters;
}

uint64_t largest_with(int digits) {
    uint64_t largest = 1;
    for (int i = 0; i < digits; ++i) largest *= 10;
    return largest - 1;
}

}  // namespace

uint64_t round_to_clusters(uint64_t size, uint32_t cluster_bytes) {
    if (cluster_bytes == 0) return size;
    uint64_t clusters = size / cluster_bytes + (size % cluster_bytes != 0 ? 1 : 0);
    return clusters * cluster_bytes;
}

std::string format_figure(uint64_t kbytes, int digits, bool round_down) {
    uint64_t largest = largest_with(digits);
    std::size_t unit = 0;
    while (kbytes > largest && unit + 1 < unit_letters.size()) {
        kbytes = round_down ? kbytes / 1024 : (kbytes + 1023) / 1024;
        ++unit;
    }
    std::string number = std::to_string(kbytes);
    if (number.size() < static_cast<std::size_t>(digits)) {
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), ' ');
    }
    return number + unit_letters[unit];
}

// Whole clusters in K, rounded up: a cluster that is not a whole number of K still takes all of
// its last K. Below 1024-byte clusters a size that is not a whole number of K counts one K more
// than its rounded bytes give, so a 513-byte file on 512-byte clusters shows 2K.
std::string format_kbytes(uint64_t size, int width, const DiskInfo& disk) {
    uint32_t unit = disk.cluster_bytes;
    uint64_t rounded = round_to_clusters(size, unit);
    uint64_t kbytes = rounded / 1024;
    if (rounded % 1024 != 0 || (unit < 1024 && size % 1024 != 0)) ++kbytes;
    return format_figure(kbytes, width - 1);
}

std::string format_entry(const DirEntry& entry, const DiskInfo& disk) {
    std::string line =
        padded(dos::field_text(entry.name), 9) + padded(dos::field_text(entry.ext), 4);
    if (entry.attrib & attrib_directory) {
        line += "<DIR>  ";
    } else {
        line += format_kbytes(entry.size, 6, disk) + " ";
    }
    line += date_text(entry.date) + " " + time_text(entry.time) + attribute_letters(entry.attrib);
    return line;
}

}  // namespace windows
