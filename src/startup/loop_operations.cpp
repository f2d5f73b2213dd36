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
#include "windows/drawing.h"
#include "windows/records.h"
#include "windows/status_lines.h"
#include "windows/window_directory.h"

namespace startup {

namespace {

using windows::current_window;

// A window with a list shows it again with its path title and status lines.
void repaint_list_window(int w) {
    windows::Window& record = windows::window(w);
    record.mode = windows::mode_list;
    windows::redraw_window(record.entries, record.current, record.cursor_row);
    record.last_line = static_cast<int16_t>(
        screen::write_title(w, windows::path_title(windows::window_path(w)), 0x70));
    windows::refresh_status();
}

}  // namespace

void leave_help(int w) {
    windows::Window& record = windows::window(w);
    if (record.mode != windows::mode_help || !record.entries) return;
    int kept = current_window;
    current_window = w;
    record.mode = windows::mode_list;
    windows::redraw_window(record.entries, record.current, record.cursor_row);
    current_window = kept;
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

void repaint_screen() {
    int kept = current_window;
    if (terminal_codes) run::terminal_setup();
    screen::clear_window(0);
    define_screen_windows();

    current_window = 1;
    windows::Window& left = windows::window(1);
    if (!left.entries) {
        left.mode = windows::mode_notice;
        toggle_help(1);
    } else {
        repaint_list_window(1);
    }

    current_window = 2;
    windows::Window& right = windows::window(2);
    if (!right.entries) {
        write_right_window_titles();
        right.mode = windows::mode_notice;
        toggle_help(2);
    } else if (right.mode == windows::mode_notice) {
        write_right_window_titles();
        show_notice();
    } else {
        repaint_list_window(2);
    }
    current_window = kept;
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
