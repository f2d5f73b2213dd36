#include "fileops/attribute_command.h"

#include <string>

#include "dos/file_calls.h"
#include "fileops/scope_choice.h"
#include "windows/drawing.h"
#include "windows/records.h"

namespace fileops {

namespace {

using screen::CommandCode;
using windows::DirEntry;

// The bit each change sets or clears, in the order of AttributeChange.
struct ChangeBit {
    uint8_t bit;
    bool set;
};

constexpr ChangeBit change_bits[] = {
    {windows::attrib_hidden, true},
    {windows::attrib_hidden, false},
    {windows::attrib_read_only, true},
    {windows::attrib_read_only, false},
};

uint8_t new_attributes(int change, uint8_t attrib) {
    const ChangeBit& c = change_bits[change];
    return c.set ? attrib | c.bit : attrib & ~c.bit;
}

bool is_dot_entry(const DirEntry& entry) {
    return entry.name[0] == '.';
}

// Writes the entry's new attributes; only a change DOS took is kept in the list and shown, on
// its line when it is on screen.
void change_entry(int w, int change, int index) {
    windows::Window& source = windows::window(w);
    DirEntry& entry = *windows::entry_at(source.entries, index);
    uint8_t attrib = new_attributes(change, entry.attrib);
    if (!dos::set_attributes(windows::window_path(w) + windows::full_name(entry), attrib)) return;
    entry.attrib = attrib;
    int top = source.current - source.cursor_row;
    if (index >= top && index <= top + source.last_line) {
        windows::draw_entry(w, index - top, entry);
    }
}

}  // namespace

void attribute_command(int w, int change) {
    windows::Window& source = windows::window(w);
    const DirEntry* current = windows::entry_at(source.entries, source.current);
    if (current == nullptr) return;  // an empty list
    CommandCode scope = choose_scope(count_marked(source.entries));
    if (scope == CommandCode::current_entry) {
        if (!is_dot_entry(*current)) change_entry(w, change, source.current);
        return;
    }
    if (scope != CommandCode::marked_entries && scope != CommandCode::all) return;  // Esc
    for (int i = 1; const DirEntry* entry = windows::entry_at(source.entries, i); ++i) {
        bool chosen = scope == CommandCode::all ? !is_dot_entry(*entry) : is_marked(*entry);
        if (chosen) change_entry(w, change, i);
    }
}

}  // namespace fileops
