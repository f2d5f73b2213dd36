#pragma once
// The attribute bits of a DOS directory entry, and the masks the program searches and sets with.
#include <cstdint>

namespace dos {

constexpr uint8_t attrib_read_only = 0x01;
constexpr uint8_t attrib_hidden = 0x02;
constexpr uint8_t attrib_system = 0x04;
constexpr uint8_t attrib_volume_label = 0x08;
constexpr uint8_t attrib_directory = 0x10;
constexpr uint8_t attrib_archive = 0x20;

// A search finds normal files and these besides.
constexpr uint16_t search_any_file = attrib_hidden | attrib_system;
constexpr uint16_t search_listing = search_any_file | attrib_directory;
// The bits a program may set on a file.
constexpr uint8_t settable_attributes =
    attrib_read_only | attrib_hidden | attrib_system | attrib_archive;

}  // namespace dos
