/*
 * Carries out key-loop operations that work on the shared current_window and the window records.
 * Those that may redraw a list put the cursor back afterwards from the current window's record.
 */
#include "startup/loop_operations.h"

#include "dos/text.h"
#include "run/terminal_sequences.h"
#include "screen/message_line.h"
#include "screen/screen.h"
#include "startup/entry.h"
#include "startup/main_routine.h"
#include "startup/options.h"
#include "windows/panels.h"
#include "windows/records.h"
#include "windows/show_directory.h"
#include "windows/window_directory.h"

namespace startup {

using windows::current_window;

// A help panel in a window without entries stays, as there is no list to go back to.
void leave_help(int w) {
    const windows::Window& record = windows::window(w);
    if (record.mode == windows::mode_help && record.entries) windows::show_list_again(w);
}

// Esc: both windows show their lists, and the cursor stays on the current window's entry
// although the list drawn last may be the other window's.
void leave_help_panels() {
    leave_help(1);
    leave_help(2);
    screen::set_window_cursor(current_window, windows::window(current_window).cursor_row, 0);
    screen::place_cursor(current_window);
}

void switch_window(int target) {
    current_window = target;
    // A window without entries cannot stay current. At start the right window has none, so Right
    // picks it and then falls back to the other window.
    if (!windows::window(current_window).entries)
        current_window = windows::other_window(current_window);
    leave_help(current_window);
    screen::set_window_cursor(current_window, windows::window(current_window).cursor_row, 0);
    screen::place_cursor(current_window);
    windows::enter_window_dir(current_window);
}

void show_memory() {
    screen::show_message_wait(dos::int_to_text(run::spare_paragraphs, 7));
}

void repaint_screen() {
    if (run::terminal_codes) run::terminal_setup();
    windows::repaint_windows();
}

}  // namespace startup
