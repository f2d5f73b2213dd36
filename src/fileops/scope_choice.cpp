/*
 * Turns a key press into a scope, then walks an entry list by it. A command passes the result of
 * count_marked to choose_scope, and for a scope of several entries loops with next_in_scope. No
 * state is kept here between calls: marks live in each entry's color, the loop's position in the
 * caller's i.
 */
#include "fileops/scope_choice.h"

#include "screen/message_line.h"

namespace fileops {

namespace {

using screen::CommandCode;

constexpr screen::ItemList with_marks = {CommandCode::marked_entries, CommandCode::current_entry,
                                         CommandCode::all};
constexpr screen::ItemList without_marks = {CommandCode::current_entry, CommandCode::all};

}  // namespace

int count_marked(dos::Near<windows::EntryList> list) {
    int n = 0;
    for (int i = 1; const windows::DirEntry* entry = windows::entry_at(list, i); ++i) {
        if (is_marked(*entry)) ++n;
    }
    return n;
}

CommandCode choose_scope(int marked) {
    screen::show_bar(marked > 0 ? with_marks : without_marks);
    for (;;) {
        dos::KeyCode key = screen::read_key();
        // With nothing marked, M falls through to move_selection like other keys not taken here.
        if ((key == 'M' || key == 'm') && marked > 0) return CommandCode::marked_entries;
        if (key == 'C' || key == 'c') return CommandCode::current_entry;
        if (key == 'A' || key == 'a') return CommandCode::all;
        if (key == dos::key_enter) return screen::selected_item();
        if (key == dos::key_esc) return CommandCode::none;
        screen::move_selection(key);
    }
}

// The caller must step i past an entry it keeps, or gets it again; after remove_entry i stays, as
// the next entry has moved into that slot. Under "All", a directory in slot 2 and a file in slot 3
// take i from 2 to 3.
windows::DirEntry* next_in_scope(dos::Near<windows::EntryList> list, CommandCode scope, int& i) {
    for (; windows::DirEntry* entry = windows::entry_at(list, i); ++i) {
        if (scope == CommandCode::all && is_directory(*entry)) {
            screen::show_message(" ");
        } else if (scope == CommandCode::all || is_marked(*entry)) {
            return entry;
        }
    }
    return nullptr;
}

// Must pass over the same entries as next_in_scope, or a copy's "3/120" would show a wrong total.
int count_in_scope(dos::Near<windows::EntryList> list, CommandCode scope) {
    if (scope != CommandCode::all) return count_marked(list);
    int n = 0;
    for (int i = 1; const windows::DirEntry* entry = windows::entry_at(list, i); ++i) {
        if (!is_directory(*entry)) ++n;
    }
    return n;
}

std::string scope_description(CommandCode scope, const std::string& path,
                              const windows::DirEntry& current) {
    if (scope == CommandCode::marked_entries) return "marked files in " + path;
    if (scope == CommandCode::all) return "ALL files in " + path;
    return path + windows::full_name(current);
}

bool is_directory(const windows::DirEntry& entry) {
    return (entry.attrib & windows::attrib_directory) != 0;
}

bool is_marked(const windows::DirEntry& entry) {
    return entry.color == windows::color_marked;
}

}  // namespace fileops
