#include "fileops/copy_command.h"

#include <string>

#include "fileops/copy_engine.h"
#include "fileops/destination.h"
#include "fileops/scope_choice.h"
#include "screen/message_line.h"
#include "windows/records.h"

namespace fileops {

namespace {

using screen::CommandCode;
using windows::DirEntry;

// Copies the marked files, or every file for "All", each after its room test; the loop stops at
// the first file without room and, after a copy that failed or was stopped, unless the user goes
// on. A long copy shows which of the files it is.
void copy_entries(int w, CommandCode scope, const std::string& source,
                  const std::string& destination) {
    windows::Window& window = windows::window(w);
    CopyWay way;
    way.shown.beside_message = true;
    way.shown.files = count_in_scope(window.entries, scope);
    for (int i = 1; const DirEntry* entry = next_in_scope(window.entries, scope, i); ++i) {
        if (!has_room(destination, entry->size)) return;
        std::string name = windows::full_name(*entry);
        screen::show_message("Copying " + name);
        ++way.shown.file;
        if (!copy_file(source, name, entry->date, entry->time, destination, way) &&
            !screen::ask_yes_no("Continue with the next file? ")) {
            return;
        }
    }
}

}  // namespace

void copy_command(int w) {
    windows::Window& window = windows::window(w);
    const DirEntry* current = windows::entry_at(window.entries, window.current);
    if (current == nullptr) return;  // an empty list
    // 1. The scope.
    CommandCode scope = choose_scope(count_marked(window.entries));
    if (scope == CommandCode::none) return;
    if (scope == CommandCode::current_entry && is_directory(*current)) {
        screen::show_message_wait("Cannot copy a directory");
        return;
    }
    // 2. The destination.
    std::string source = windows::window_path(w);
    std::string destination;
    if (!choose_destination(w, destination, "Copy " + scope_description(scope, source, *current)))
        return;
    // 3. The files, then the destination window read again. The current entry's copy has no
    // working message: a long one blanks the line for its figure, and Esc ends the command.
    if (scope == CommandCode::current_entry) {
        copy_file(source, windows::full_name(*current), current->date, current->time, destination);
    } else {
        copy_entries(w, scope, source, destination);
    }
    reread_destination(w, destination);
}

}  // namespace fileops
