#include "fileops/move_command.h"

#include "dos/services.h"
#include "fileops/destination.h"
#include "fileops/scope_choice.h"
#include "screen/message_line.h"
#include "windows/records.h"
#include "windows/reload_window.h"

namespace fileops {

namespace {

using screen::CommandCode;
using windows::DirEntry;

// Moves the marked files, or every file for "All"; after a refused move the loop goes on only
// when the user says so.
void move_entries(int w, CommandCode scope, const std::string& source,
                  const std::string& destination) {
    windows::Window& window = windows::window(w);
    for (int i = 1; const DirEntry* entry = next_in_scope(window.entries, scope, i); ++i) {
        std::string name = windows::full_name(*entry);
        screen::show_message("Moving " + name);
        if (!move_file(source + name, destination + name) &&
            !screen::ask_yes_no("Continue with the next file? ")) {
            return;
        }
    }
}

}  // namespace

bool move_file(const std::string& old_path, const std::string& new_path) {
    if (dos::dos_rename(old_path, new_path)) return true;
    screen::show_message_wait(new_path + " already exists ");
    return false;
}

void move_command(int w) {
    windows::Window& window = windows::window(w);
    const DirEntry* current = windows::entry_at(window.entries, window.current);
    if (current == nullptr) return;  // an empty list
    // 1. The scope.
    CommandCode scope = choose_scope(count_marked(window.entries));
    if (scope == CommandCode::none) return;
    if (scope == CommandCode::current_entry && is_directory(*current)) {
        screen::show_message_wait("Cannot move a directory");
        return;
    }
    // 2 and 3. The destination, on the source's drive.
    std::string source = windows::window_path(w);
    std::string destination;
    if (!choose_destination(w, destination, "Move " + scope_description(scope, source, *current),
                            true)) {
        return;
    }
    if (destination[0] != source[0]) {
        screen::show_message_wait("Destination path must be on the same drive");
        return;
    }
    // 4 to 6. The source drive current, the files renamed, both windows read again.
    dos::dos_select_disk(source[0] - 'A');
    if (scope == CommandCode::current_entry) {
        move_file(source + windows::full_name(*current),
                  destination + windows::full_name(*current));
    } else {
        move_entries(w, scope, source, destination);
    }
    reread_destination(w, destination);
    windows::reload_window(w);
}

}  // namespace fileops
