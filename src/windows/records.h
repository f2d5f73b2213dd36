#pragma once
// The records every directory operation works on: one Window per screen window, a DiskInfo per
// directory window, an EntryList per shown directory and a DirEntry per entry. All of them live
// in the heap of the data segment and refer to each other by 16-bit offsets.
#include <array>
#include <cstdint>
#include <string>

#include "dos/attributes.h"
#include "dos/segment.h"
#include "screen/screen.h"

namespace windows {

// Disk figures of the file system that holds a window's directory; clusters are counted in 32 bits.
struct DiskInfo {
    uint32_t total_clusters;
    uint32_t free_clusters;
    uint32_t cluster_bytes;  // bytes per cluster
} __attribute__((packed));

struct DirEntry {
    uint8_t attrib;  // 01h read-only, 02h hidden, 04h system, 08h label, 10h directory, 20h archive
    uint16_t time;   // DOS packed time: hour 15-11, minute 10-5, seconds/2 4-0
    uint16_t date;   // DOS packed date: year-1980 15-9, month 8-5, day 4-0
    uint64_t size;   // bytes, 0 for directories
    char name[9];    // base name, NUL-terminated; "." and ".." for those entries
    char ext[4];     // extension without the dot, NUL-terminated
    uint16_t color;  // 07h plain, 70h marked
} __attribute__((packed));

// Attribute bits of an entry, as DOS has them.
using dos::attrib_directory;
using dos::attrib_hidden;
using dos::attrib_read_only;
using dos::attrib_system;
using dos::attrib_volume_label;

// An entry's colour is also its mark.
constexpr uint16_t color_plain = screen::plain_attribute;
constexpr uint16_t color_marked = screen::reverse_attribute;

constexpr int entry_slots = 803;  // slot 0 unused, at most 800 entries, a null after the last
constexpr int max_entries = 800;

struct EntryList {
    dos::Near<DirEntry> slot[entry_slots];
} __attribute__((packed));

constexpr uint16_t path_capacity = 70;  // a path buffer: at most 69 characters and the NUL

struct Window {
    int16_t cursor_row;            // 0-based line of the list area that carries the pointer
    dos::Near<EntryList> entries;  // null while the window has never shown a directory
    int16_t current;               // 1-based index of the current entry
    dos::Near<char> path;          // path buffer: "C:\DOS\" form, or null
    int16_t mode;                  // 0 list, 1 help panel, 2 notice panel
    dos::Near<DiskInfo> disk;
    int16_t drive;        // upper-case drive letter, -1 without a directory
    int16_t last_line;    // index of the last line of the list area
    uint64_t dir_kbytes;  // directory figure of the last full status update, in K
} __attribute__((packed));

enum WindowMode : int16_t { mode_list = 0, mode_help = 1, mode_notice = 2 };

using screen::left_window;
using screen::other_window;
using screen::right_window;

extern std::array<dos::Near<Window>, 6> window_table;
extern int current_window;                     // the window keys act on, 1 or 2
extern int start_drive;                        // drive letter of the start-up directory
extern std::array<uint64_t, 3> marked_kbytes;  // K of the marked entries of windows 1 and 2

Window& window(int number);
// The window's path text, or empty when it has none.
std::string window_path(int number);
// A window path as its title shows it: without the final backslash, so a root is "C:".
std::string path_title(const std::string& path);
// The entry's name with its dot, also when it has no extension: "README.".
std::string full_name(const DirEntry& entry);
// The entry's name and, when it has one, a dot and its extension: "README", as a directory is
// removed and opened by.
std::string file_name(const DirEntry& entry);
// The window's path followed by the entry's file_name.
std::string entry_path(int number, const DirEntry& entry);
// The entry at a 1-based index of a list, or null.
DirEntry* entry_at(dos::Near<EntryList> list, int index);

// Number of entries, counted from slot 1 to the first null slot.
int count_entries(dos::Near<EntryList> list);
// Releases every entry up to the first null slot, then the list block; a null list is ignored.
void free_entry_list(dos::Near<EntryList> list);
// Releases the entries but keeps the list block, which then holds no entry.
void free_entries(dos::Near<EntryList> list);

}  // namespace windows
