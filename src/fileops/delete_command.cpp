#include "fileops/delete_command.h"

#include <string>

#include "dos/file_calls.h"
#include "dos/heap.h"
#include "dos/text.h"
#include "fileops/scope_choice.h"
#include "screen/message_line.h"
#include "windows/drawing.h"
#include "windows/status_lines.h"

namespace fileops {

namespace {

using screen::CommandCode;
using windows::DirEntry;

// Deletes the marked files (or, for "All", every file) in list order; a directory met by "All"
// blanks the message line and stays. An entry DOS refuses stays, marked if it was.
void delete_entries(int w, CommandCode scope) {
    windows::Window& source = windows::window(w);
    std::string path = windows::window_path(w);
    for (int i = 1; DirEntry* entry = next_in_scope(source.entries, scope, i);) {
        std::string name = windows::full_name(*entry);
        screen::show_message("Deleting " + name);
        if (dos::delete_file(path + name)) {
            remove_entry(source.entries, i);  // the next entry is now in slot i
        } else {
            screen::show_message_wait("Can't delete " + name);
            ++i;
        }
    }
    windows::refresh_status(w);
    windows::redraw_window(w, source.entries, 1, 0);
}

// Deletes the current entry; the entry that followed takes its line.
void delete_current(int w) {
    windows::Window& source = windows::window(w);
    std::string path = windows::window_path(w);
    const DirEntry& entry = *windows::entry_at(source.entries, source.current);
    bool directory = is_directory(entry);
    std::string question =
        "Delete " + path + windows::full_name(entry) + (directory ? " Directory ? " : " ? ");
    if (!screen::ask_yes_no(question)) return;
    bool gone = directory ? dos::remove_directory(path + windows::file_name(entry))
                          : dos::delete_file(path + windows::full_name(entry));
    if (!gone) {
        screen::show_message_wait(directory ? "Sorry, this directory must contain files..."
                                            : "Sorry, this one will not go...");
        return;
    }
    remove_entry(source.entries, source.current);
    windows::refresh_status(w);
    windows::redraw_window(w, source.entries, source.current, source.cursor_row);
}

}  // namespace

void remove_entry(dos::Near<windows::EntryList> list, int index) {
    dos::heap_delete(list->slot[index]);
    for (int i = index; i + 1 < windows::entry_slots && list->slot[i]; ++i) {
        list->slot[i] = list->slot[i + 1];
    }
    list->slot[windows::entry_slots - 1] = dos::Near<DirEntry>{};
}

void delete_command(int w) {
    windows::Window& source = windows::window(w);
    const DirEntry* current = windows::entry_at(source.entries, source.current);
    if (current == nullptr) return;  // an empty list
    // 1. The scope: a directory is only ever deleted as the current entry.
    int marked = count_marked(source.entries);
    CommandCode scope = is_directory(*current) ? CommandCode::current_entry : choose_scope(marked);
    std::string path = windows::window_path(w);
    switch (scope) {
        case CommandCode::marked_entries:
            if (!screen::ask_yes_no("Delete" + dos::int_to_text(static_cast<int16_t>(marked), 4) +
                                    " marked items from " + path + " ? ")) {
                return;
            }
            delete_entries(w, scope);
            break;
        case CommandCode::all:
            if (!screen::ask_yes_no("Delete ALL items from " + path + " ? ")) return;
            delete_entries(w, scope);
            break;
        case CommandCode::current_entry:
            delete_current(w);
            break;
        default:
            break;  // Esc
    }
}

}  // namespace fileops
