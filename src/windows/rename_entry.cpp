#include "windows/rename_entry.h"

#include <string>

#include "dos/services.h"
#include "screen/message_line.h"
#include "windows/records.h"
#include "windows/reload_window.h"
#include "windows/text_case.h"
#include "windows/typed_paths.h"
#include "windows/window_directory.h"

namespace windows {

namespace {

// The name DOS knows the entry by; the dot stands also before an empty extension.
std::string old_name(int w, const DirEntry& entry) {
    return window_path(w) + full_name(entry);
}

// The typed name in the window's directory, unless it names its own drive or starts at a root
// or its third character is a backslash.
std::string new_name(int w, const std::string& typed) {
    if (char_at(typed, 0) == '\\' || char_at(typed, 1) == ':' || char_at(typed, 2) == '\\')
        return typed;
    return window_path(w) + typed;
}

}  // namespace

void rename_entry(int w) {
    Window& record = window(w);
    const DirEntry* entry = entry_at(record.entries, record.current);
    if (!entry) return;
    std::string from = old_name(w, *entry);
    std::string typed;
    if (!screen::input_line("Enter new name for " + from + " - ", typed) || !read_typed_path(typed))
        return;
    std::string to = new_name(w, typed);
    to_upper(to);
    screen::show_message("Renaming - " + to);
    if (char_at(to, 1) == ':' && to[0] >= 'A' && to[0] <= 'Z') dos::dos_select_disk(to[0] - 'A');
    bool renamed = dos::dos_rename(from, to);
    enter_window_dir(w);
    if (!renamed) {
        screen::show_message_wait("File already exists or invalid path");
        return;
    }
    reload_window(w);
}

}  // namespace windows
