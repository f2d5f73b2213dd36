/*
 * Fills a directory window with help text or a notice in place of its list, and brings the list
 * back from the window's record. The record's mode says what a window shows, and null entries mean
 * there is no list to return to. toggle_help decides from both windows' modes which one gets the
 * panel and where current_window ends up; repaint_windows draws both windows again from the same
 * records.
 */
#include "windows/panels.h"

#include "screen/screen.h"
#include "windows/drawing.h"
#include "windows/records.h"
#include "windows/show_directory.h"
#include "windows/status_lines.h"

namespace windows {

const char program_title[] = "TRELM.EXE vs 4.04";
const char maker_line[] = "two-window file manager";

namespace {

constexpr const char* help_rows[] = {
    " F1   Help/Dir flip left window",
    " F2   Help/Dir flip right window",
    " F3   Display sub directory on left",
    " F4   Display sub directory on right",
    " F5   Prompt for new path for left",
    " F6   Prompt for new path for right",
    " F7   Sort current window by name",
    " F8   Sort current window by ext",
    " F9   Mark/Unmark current entry",
    " F10  Make a new directory",
    "           Shift Commands",
    "SF3   Hide          SF4  Unhide",
    "SF5   Protect       SF6  Unprotect",
    "SF7   Sort by size  SF8  Sort by date",
    " Use cursor keys to move the cursor",
    " Cursor left/right switch windows",
    " Use tab back-tab or space to select",
    "   the desired command.",
    " <CR> Execute selected command",
};

struct NoticeRow {
    int row;
    const char* text;
};

// The notice shown in the right window until it first holds a directory.
constexpr NoticeRow notice_rows[] = {
    {9, "       trelm file manager"},
    {10, "   two directories side by side:"},
    {11, "  copy, move, view and run files"},
    {18, "       Press <F2> for help"},
};

}  // namespace

// Under a two-line title the help panel's last line covers the status line, so that is
// written again with the list.
void show_list_again(int w) {
    Window& record = window(w);
    record.mode = mode_list;
    redraw_window(w, record.entries, record.current, record.cursor_row);
    update_status(w);
}

void help_line(int window, int row, const char* text) {
    screen::set_window_cursor(window, row, 0);
    screen::put_string(window, text, screen::bright_attribute);
}

// Writes to window 2 whichever window is current, and leaves the record's mode as it is, unlike
// show_help_panel.
void show_notice() {
    for (const NoticeRow& line : notice_rows) help_line(2, line.row, line.text);
}

// The F1/F2 flip: the help panel stays in at most one window and the cursor leaves the window
// the panel covers.
void toggle_help(int w) {
    int c = current_window;
    int o = other_window(c);
    Window& other = window(o);
    if (w == c) {
        if (other.mode == mode_help) {
            // Without a list nothing could replace the panel in the other window, so the key
            // changes nothing.
            if (!other.entries) return;
            current_window = o;
            show_list_again(o);
        } else if (other.mode == mode_notice) {
            // The help replaces the notice, and the current window keeps its list and the cursor:
            // with window 1 current, F1 puts the help in window 2.
            w = o;
        }
    }
    Window& target = window(w);
    if (target.mode == mode_help) {
        if (!target.entries) return;
        show_list_again(w);
        return;
    }
    show_help_panel(w);
    // True only when w was current and the other window showed a list; on the other ways here
    // current_window already differs from w.
    if (w == current_window) current_window = other_window(current_window);
}

void show_help_panel(int w) {
    screen::scroll_up(w, 0);
    int row = 1;
    for (const char* text : help_rows) help_line(w, row++, text);
    window(w).mode = mode_help;
}

void write_right_window_titles() {
    window(right_window).last_line = static_cast<int16_t>(
        screen::write_title(right_window, program_title, screen::title_attribute));
    screen::write_title(right_window, maker_line, screen::title_attribute, 22);
}

void repaint_windows() {
    screen::clear_window(0);
    screen::define_screen_windows();
    for (int w = 1; w <= 2; ++w) {
        const Window& record = window(w);
        if (w == 2 && (!record.entries || record.mode == mode_notice)) write_right_window_titles();
        if (!record.entries) {
            show_help_panel(w);
        } else if (record.mode == mode_notice) {
            show_notice();
        } else {
            // The record's own buffers go in, so show_directory releases neither. It also sets
            // mode_list, so a help panel that covered a list gives way to that list.
            show_directory(w, record.path, record.entries, record.drive, record.current,
                           record.cursor_row);
        }
    }
}

}  // namespace windows
