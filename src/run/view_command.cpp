#include "run/view_command.h"

#include <string>

#include "run/dump_page.h"
#include "run/hex_dump.h"
#include "run/text_dump.h"
#include "screen/command_bar.h"
#include "screen/message_line.h"
#include "screen/screen.h"
#include "windows/panels.h"
#include "windows/records.h"

namespace run {

namespace {

using screen::CommandCode;

// The dump the user picks on View's bar; none for Esc.
CommandCode choose_dump() {
    screen::show_bar(screen::ItemList{CommandCode::text_dump, CommandCode::hex_dump});
    for (;;) {
        dos::KeyCode key = screen::read_key();
        if (key == 'h' || key == 'H') return CommandCode::hex_dump;
        if (key == 't' || key == 'T') return CommandCode::text_dump;
        if (key == dos::key_enter) return screen::selected_item();
        if (key == dos::key_esc) return CommandCode::none;
        screen::move_selection(key);
    }
}

// The viewing area over the whole screen: the file name on its top frame row, the page keys on
// its bottom one, and no command bar.
void open_viewing_area(const std::string& name) {
    screen::clear_window(0);
    screen::define_window(dump_window, screen::plain_attribute, 0, 0, 22, 79);
    screen::define_window(screen::bottom_lines, screen::plain_attribute, 23, 0, 24, 79, false);
    windows::window(dump_window).last_line =
        static_cast<int16_t>(screen::write_title(dump_window, name, screen::title_attribute));
    screen::write_title(dump_window, "PgDn  - page down or space      Esc  - abort",
                        screen::title_attribute, 22);
}

}  // namespace

void view_command(int w) {
    const windows::Window& window = windows::window(w);
    const windows::DirEntry* entry = windows::entry_at(window.entries, window.current);
    if (entry == nullptr) return;
    if (entry->attrib & windows::attrib_directory) {
        screen::show_message_wait("Cannot dump a directory");
        return;
    }
    CommandCode dump = choose_dump();
    if (dump == CommandCode::none) return;
    std::string name = windows::window_path(w) + windows::full_name(*entry);

    open_viewing_area(name);
    if (dump == CommandCode::hex_dump) {
        hex_dump(name);
    } else {
        text_dump(name);
    }
    windows::repaint_windows();
}

}  // namespace run
