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

uint8_t new_attributes(dos::KeyCode key, uint8_t attrib) {
    switch (key) {
        case dos::key_shift_f3:
            return attrib | windows::attrib_hidden;
        case dos::key_shift_f4:
            return attrib & ~windows::attrib_hidden;
        case dos::key_shift_f5:
            return attrib | windows::attrib_read_only;
        default:
            return attrib & ~windows::attrib_read_only;
    }
}

bool is_dot_entry(const DirEntry& entry) {
    return entry.name[0] == '.';
}

// Writes the entry's new attributes; only a change DOS took is kept in the list and shown, on
// its line when it is on screen.
void change_entry(int w, dos::KeyCode key, int index) {
    windows::Window& source = windows::window(w);
    DirEntry& entry = *windows::entry_at(source.entries, index);
    uint8_t attrib = new_attributes(key, entry.attrib);
    if (!dos::set_attributes(windows::window_path(w) + full_name(entry), attrib)) return;
    entry.attrib = attrib;
    int top = source.current - source.cursor_row;
    if (index >= top && index <= top + source.last_line) {
        windows::draw_entry(w, index - top, entry);
    }
}

}  // namespace

void attribute_command(dos::KeyCode key) {
    int w = windows::current_window;
    windows::Window& source = windows::window(w);
    const DirEntry* current = windows::entry_at(source.entries, source.current);
    if (current == nullptr) return;  // an empty list
    CommandCode scope = choose_scope(count_marked(source.entries));
    if (scope == CommandCode::current_entry) {
        if (!is_dot_entry(*current)) change_entry(w, key, source.current);
        return;
    }
    if (scope != CommandCode::marked_entries && scope != CommandCode::all) return;  // Esc
    for (int i = 1; const DirEntry* entry = windows::entry_at(source.entries, i); ++i) {
        bool chosen = scope == CommandCode::all ? !is_dot_entry(*entry) : is_marked(*entry);
        if (chosen) change_entry(w, key, i);
    }
}

}  // namespace fileops
