#include "startup/loop_operations.h"

#include "dos/text.h"
#include "run/terminal_sequences.h"
#include "screen/command_bar.h"
#include "screen/screen.h"
#include "startup/entry.h"
#include "startup/main_routine.h"
#include "startup/options.h"
#include "startup/panels.h"
#include "startup/pending_commands.h"
#include "windows/records.h"
#include "windows/show_directory.h"
#include "windows/window_directory.h"

namespace startup {

using windows::current_window;

namespace {

// A window with a list shows it again with its path title and status lines.
void repaint_list_window(int w) {
    const windows::Window& record = windows::window(w);
    windows::show_directory(w, record.path, record.entries, record.drive, record.current,
                            record.cursor_row);
}

}  // namespace

void leave_help(int w) {
    const windows::Window& record = windows::window(w);
    if (record.mode == windows::mode_help && record.entries) show_list_again(w);
}

void switch_window(dos::KeyCode key) {
    current_window = key == dos::key_left ? 1 : 2;
    if (!windows::window(current_window).entries) current_window = 3 - current_window;
    leave_help(current_window);
    screen::set_window_cursor(current_window, windows::window(current_window).cursor_row, 0);
    screen::place_cursor(current_window);
    windows::enter_window_dir(current_window);
}

void show_memory() {
    screen::show_message_wait(dos::int_to_text(spare_paragraphs, 7));
}

// A window with a list shows it again with its path title and status lines; one without a
// list shows the help panel, and the right window its start-up titles before it.
void repaint_screen() {
    if (terminal_codes) run::terminal_setup();
    screen::clear_window(0);
    define_screen_windows();

    windows::Window& left = windows::window(1);
    if (!left.entries) {
        show_help_panel(1);
    } else {
        repaint_list_window(1);
    }

    windows::Window& right = windows::window(2);
    if (!right.entries) {
        write_right_window_titles();
        show_help_panel(2);
    } else if (right.mode == windows::mode_notice) {
        write_right_window_titles();
        show_notice();
    } else {
        repaint_list_window(2);
    }
}

bool run_main_command() {
    screen::CommandCode code = main_bar[screen::bar_selection];
    switch (code) {
        case screen::CommandCode::quit:
            return false;
        case screen::CommandCode::rename:
            pending_command(dos::key_enter);
            screen::show_bar(main_bar);
            break;
        default:
            pending_command(dos::key_enter);
            break;
    }
    return true;
}

}  // namespace startup
