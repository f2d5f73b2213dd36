#include "run/execute_command.h"

#include <string>

#include "run/child_run.h"
#include "run/environment_entries.h"
#include "run/execute_prompt.h"
#include "run/shell_command.h"
#include "screen/message_line.h"
#include "windows/records.h"

namespace run {

namespace {

// The PATH entry naming both windows' directories; a window that never showed one adds nothing.
std::string path_entry() {
    std::string entry = "PATH=" + windows::window_path(1);
    std::string right = windows::window_path(2);
    if (!right.empty()) entry += ";" + right;
    return entry;
}

// The drive byte of the first FCB: the letter before the first colon that is not the text's
// first character, as 1 for A:; 0 leaves the default drive.
uint8_t fcb_drive(const std::string& text) {
    std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return 0;
    return static_cast<uint8_t>(text[colon - 1] - 0x40);
}

}  // namespace

void execute_command(int w) {
    ChildPositions saved = save_positions();
    const windows::Window& window = windows::window(w);
    const windows::DirEntry* entry = windows::entry_at(window.entries, window.current);
    if (entry == nullptr) return;
    std::string ext = entry->ext;
    bool directory = (entry->attrib & windows::attrib_directory) != 0;
    if (!directory && ext == "BAT") {
        shell_command(w, entry->name, true);
        return;
    }
    if (directory || (ext != "EXE" && ext != "COM")) {
        screen::show_message_wait("File to Execute Must be COM, EXE or BAT type");
        return;
    }
    std::string typed;
    if (!ask_command_line(entry->name, typed)) return;
    for (char& c : typed) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    set_command_tail(typed);
    std::string program = windows::window_path(w) + windows::full_name(*entry);
    add_path_entry(path_entry());
    run_child(w, program, fcb_drive(typed));
    rebuild_after_child(saved);
}

}  // namespace run
