#include "startup/key_loop.h"

#include <cassert>

#include "run/child_settings.h"
#include "screen/command_bar.h"
#include "screen/message_line.h"
#include "screen/screen.h"
#include "startup/command_table.h"
#include "startup/entry.h"
#include "startup/main_routine.h"
#include "windows/pointed_entry.h"
#include "windows/records.h"
#include "windows/window_directory.h"

namespace startup {

namespace {

using windows::current_window;

constexpr int16_t child_memory_paragraphs = 2048;  // more than 32 KB for child programs

void redraw(Redraw step) {
    switch (step) {
        case Redraw::none:
        case Redraw::quit:
            break;
        case Redraw::bar:
            screen::show_bar(main_bar);
            screen::place_cursor(current_window);
            break;
        case Redraw::bar_cursor:
            screen::show_bar(main_bar);
            screen::set_window_cursor(current_window, windows::window(current_window).cursor_row,
                                      0);
            screen::place_cursor(current_window);
            break;
        case Redraw::bar_directory:
            screen::show_bar(main_bar);
            screen::place_cursor(current_window);
            windows::enter_window_dir(current_window);
            break;
    }
}

// Enter runs the highlighted item of the main bar, without the memory test of its key, and
// the cursor goes back on the current entry. False when it was Quit.
bool run_main_command() {
    const Command* command = command_for_item(main_bar[screen::bar_selection]);
    assert(command != nullptr);
    if (command->after == Redraw::quit) return false;
    run_command(*command);
    redraw(Redraw::bar_cursor);
    return true;
}

// Runs the command of a key. False when it was Quit.
bool run_key(dos::KeyCode key) {
    if (key == dos::key_enter) return run_main_command();
    const Command* command = command_for_key(key);
    if (!command) return true;
    if (command->after == Redraw::quit) return false;
    if (command->needs_child_memory && run::spare_paragraphs <= child_memory_paragraphs)
        return true;
    run_command(*command);
    redraw(command->after);
    return true;
}

}  // namespace

// Before each key the host learns which entry the pointer is on, so its host name stays in
// sight as the pointer moves.
void run_key_loop() {
    for (;;) {
        windows::point_at_current_entry(current_window);
        dos::KeyCode key = screen::read_key();
        if (key == dos::key_esc) key = dos::key_loop_esc;
        if (!run_key(key)) return;
    }
}

}  // namespace startup
