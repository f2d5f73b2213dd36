#include "fileops/backup_command.h"

#include <string>

#include "dos/attributes.h"
#include "dos/file_calls.h"
#include "dos/services.h"
#include "fileops/copy_engine.h"
#include "fileops/destination.h"
#include "fileops/scope_choice.h"
#include "screen/message_line.h"
#include "windows/records.h"

namespace fileops {

namespace {

// A file as DOS finds it now: its attributes, so that a file another program changed since the
// listing is taken again, and its size, date and time, which the room test and the copy then use.
// A file that is gone, and a directory, keep what the listing said.
bool needs_backup(const std::string& source, windows::DirEntry& entry) {
    if (!is_directory(entry) &&
        dos::dos_find_first(source + windows::full_name(entry), dos::search_any_file)) {
        dos::FindResult now = dos::find_buffer_result();
        entry.attrib = now.attrib;
        entry.date = now.date;
        entry.time = now.time;
        entry.size = now.size;
    }
    return (entry.attrib & dos::attrib_archive) != 0;
}

}  // namespace

void backup_command(int w) {
    windows::Window& window = windows::window(w);
    std::string source = windows::window_path(w);
    std::string destination;
    if (!choose_destination(w, destination, "Backup " + source)) return;
    CopyWay backup_way;
    backup_way.on_device = true;
    backup_way.shown.beside_message = true;
    for (int i = 1; windows::DirEntry* entry = windows::entry_at(window.entries, i); ++i) {
        if (!needs_backup(source, *entry)) continue;
        if (!has_room(destination, entry->size)) break;
        std::string name = windows::full_name(*entry);
        screen::show_message("Backing up " + name);
        // The archive bit goes only once the copy is on the device. A copy stopped with Esc ends
        // the backup as a failed one does.
        if (!copy_file(source, name, entry->date, entry->time, destination, backup_way)) {
            screen::show_message_wait("Backup operation aborted");
            break;
        }
        entry->attrib &= ~dos::attrib_archive;
        dos::set_attributes(source + name, entry->attrib);
    }
    reread_destination(w, destination);
}

}  // namespace fileops
