#include "windows/directory_reading.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "dos/attributes.h"
#include "dos/heap.h"
#include "dos/services.h"
#include "dos/text.h"
#include "screen/message_line.h"

namespace windows {

namespace {

constexpr char all_names[] = "????????.???";

// DOS delivers a name as one name-dot-extension text of up to 13 bytes. It is stored across the
// name and ext fields, which lie side by side, and split_name then parts it.
static_assert(offsetof(DirEntry, ext) == offsetof(DirEntry, name) + sizeof(DirEntry::name));
constexpr std::size_t name_area_size = sizeof(DirEntry::name) + sizeof(DirEntry::ext);

char* name_area(DirEntry& entry) {
    return reinterpret_cast<char*>(&entry) + offsetof(DirEntry, name);
}

// One entry from the find buffer, not yet split.
void fill_entry(DirEntry& entry, const dos::FindResult& found) {
    entry.attrib = found.attrib;
    entry.time = found.time;
    entry.date = found.date;
    entry.size = found.size;
    std::memset(name_area(entry), 0, name_area_size);
    std::memcpy(name_area(entry), found.name.data(),
                std::min(found.name.size(), name_area_size - 1));
    entry.color = color_plain;
}

}  // namespace

bool get_current_dir(std::string& path, int letter) {
    letter = letter == 0 ? 'A' + dos::dos_get_current_disk() : (letter & 0x5F);
    std::string directory;
    if (!dos::dos_get_current_directory(letter - 0x40, directory)) return false;
    path = std::string(1, static_cast<char>(letter)) + ":\\" + directory;
    if (!directory.empty()) path += '\\';
    for (std::size_t i = 3; i < path.size(); ++i) {
        if (path[i] >= 'a' && path[i] <= 'z') path[i] = static_cast<char>(path[i] - 'a' + 'A');
    }
    return true;
}

void set_find_buffer() {
    dos::dos_set_disk_transfer_address(dos::find_buffer_offset);
}

void read_directory(const std::string& path, dos::Near<EntryList> list) {
    const std::string search = path + all_names;
    int count = 0;
    for (bool found = dos::dos_find_first(search, dos::search_listing); found;
         found = dos::dos_find_next()) {
        if (count == max_entries) {
            screen::show_message_wait("Over 800 entries in this Directory. ");
            screen::show_message_wait("Remaining entries not read. ");
            break;
        }
        dos::Near<DirEntry> entry = dos::heap_new<DirEntry>();
        if (!entry) {
            screen::show_message_wait("Out of memory, remaining entries not read. ");
            break;
        }
        fill_entry(*entry, dos::find_buffer_result());
        split_name(*entry);
        list->slot[++count] = entry;
    }
    list->slot[count + 1] = dos::Near<DirEntry>{};
}

// A name splits at its first dot unless that dot begins it, so "." and ".." stay whole and
// have no extension, as has a name without a dot.
void split_name(DirEntry& entry) {
    const char* area = name_area(entry);
    std::string text(area, std::find(area, area + name_area_size, '\0'));
    std::string name = text;
    std::string ext;
    std::size_t dot = text.find('.');
    if (dot != std::string::npos && dot > 0) {
        name = text.substr(0, dot);
        ext = text.substr(dot + 1, 3);
    }
    dos::store_field(entry.name, name);
    dos::store_field(entry.ext, ext);
}

}  // namespace windows
