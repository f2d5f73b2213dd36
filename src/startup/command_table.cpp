/*
 * Maps keys and main-bar items to the procedures that carry them out. A typed key is looked up
 * with command_for_key and Enter on the bar with command_for_item; both return a pointer into one
 * constant table, which stays valid for the life of the program and must not be freed. The key
 * loop then decides from the row whether to quit or to refuse for lack of memory, hands it to
 * run_command and does the redraw itself. run_command makes none of those checks, so a direct call
 * skips them.
 */
#include "startup/command_table.h"

#include "fileops/attribute_command.h"
#include "fileops/backup_command.h"
#include "fileops/copy_command.h"
#include "fileops/delete_command.h"
#include "fileops/move_command.h"
#include "run/edit_command.h"
#include "run/execute_command.h"
#include "run/shell_command.h"
#include "run/view_command.h"
#include "screen/command_bar.h"
#include "startup/loop_operations.h"
#include "windows/clear_marks.h"
#include "windows/cursor_movement.h"
#include "windows/make_directory.h"
#include "windows/new_path.h"
#include "windows/panels.h"
#include "windows/records.h"
#include "windows/rename_entry.h"
#include "windows/show_subdirectory.h"
#include "windows/sort_window.h"
#include "windows/toggle_mark.h"

namespace startup {

namespace {

using dos::KeyCode;
using screen::CommandCode;
using enum Redraw;

// To add a command: write its procedure in a file of its own in its folder (as
// fileops/copy_command.cpp holds copy_command), include its header here and give it its row:
// its key, or its main-bar item (whose capital, in either case, is then its key), the procedure
// (run for one of the whole screen, run_in for one of the current window, run_with and run_on
// for those that also take the row's argument), the argument and the redraw step after it.
constexpr Command command_table[] = {
    // The pointer of the current window.
    {.key = dos::key_home, .run_on = windows::move_cursor, .argument = windows::move_home},
    {.key = dos::key_up, .run_on = windows::move_cursor, .argument = windows::move_up},
    {.key = dos::key_page_up, .run_on = windows::move_cursor, .argument = windows::move_page_up},
    {.key = dos::key_end, .run_on = windows::move_cursor, .argument = windows::move_end},
    {.key = dos::key_down, .run_on = windows::move_cursor, .argument = windows::move_down},
    {.key = dos::key_page_down,
     .run_on = windows::move_cursor,
     .argument = windows::move_page_down},
    {.key = dos::key_ctrl_end, .run_on = windows::move_cursor, .argument = windows::move_to_last},
    {.key = dos::key_ctrl_home, .run_on = windows::move_cursor, .argument = windows::move_to_first},
    // The bar's highlight.
    {.key = dos::key_tab, .run_with = screen::step_selection, .argument = screen::next_item},
    {.key = dos::key_shift_tab,
     .run_with = screen::step_selection,
     .argument = screen::previous_item},
    {.key = dos::key_space, .run_with = screen::step_selection, .argument = screen::next_item},
    // The screen and the windows.
    {.key = dos::key_loop_esc, .run = leave_help_panels},
    {.key = dos::key_left, .run_with = switch_window, .argument = windows::left_window},
    {.key = dos::key_right, .run_with = switch_window, .argument = windows::right_window},
    {.key = dos::key_shift_f1, .run = show_memory},
    {.key = dos::key_shift_f2, .run = repaint_screen, .after = bar},
    {.key = dos::key_shift_f9, .run = repaint_screen, .after = bar},
    {.key = dos::key_shift_f10, .run = repaint_screen, .after = bar},
    {.key = dos::key_f1,
     .run_with = windows::toggle_help,
     .argument = windows::left_window,
     .after = bar_directory},
    {.key = dos::key_f2,
     .run_with = windows::toggle_help,
     .argument = windows::right_window,
     .after = bar_directory},
    // Directories, sorting and marks.
    {.key = dos::key_f3,
     .run_on = windows::show_subdirectory,
     .argument = windows::left_window,
     .after = bar_directory},
    {.key = dos::key_f4,
     .run_on = windows::show_subdirectory,
     .argument = windows::right_window,
     .after = bar_directory},
    {.key = dos::key_f5,
     .run_with = windows::new_path,
     .argument = windows::left_window,
     .after = bar_directory},
    {.key = dos::key_f6,
     .run_with = windows::new_path,
     .argument = windows::right_window,
     .after = bar_directory},
    {.key = dos::key_f7, .run_on = windows::sort_window, .argument = windows::by_name},
    {.key = dos::key_f8, .run_on = windows::sort_window, .argument = windows::by_extension},
    {.key = dos::key_shift_f7, .run_on = windows::sort_window, .argument = windows::by_size},
    {.key = dos::key_shift_f8, .run_on = windows::sort_window, .argument = windows::by_date},
    {.key = dos::key_f9, .run_in = windows::toggle_mark},
    {.key = dos::key_f10, .run = windows::make_directory, .after = bar_directory},
    // Attributes.
    {.key = dos::key_shift_f3,
     .run_on = fileops::attribute_command,
     .argument = fileops::hide,
     .after = bar_cursor},
    {.key = dos::key_shift_f4,
     .run_on = fileops::attribute_command,
     .argument = fileops::unhide,
     .after = bar_cursor},
    {.key = dos::key_shift_f5,
     .run_on = fileops::attribute_command,
     .argument = fileops::protect,
     .after = bar_cursor},
    {.key = dos::key_shift_f6,
     .run_on = fileops::attribute_command,
     .argument = fileops::unprotect,
     .after = bar_cursor},
    // The main bar.
    {.item = CommandCode::clearmarks, .run_in = windows::clear_marks, .after = bar_cursor},
    {.item = CommandCode::view, .run_in = run::view_command, .after = bar_cursor},
    {.item = CommandCode::edit, .run_in = run::edit_command, .after = bar_cursor},
    {.item = CommandCode::copy, .run_in = fileops::copy_command, .after = bar_cursor},
    {.item = CommandCode::delete_, .run_in = fileops::delete_command, .after = bar_cursor},
    {.item = CommandCode::move, .run_in = fileops::move_command, .after = bar_cursor},
    {.item = CommandCode::rename, .run_in = windows::rename_entry, .after = bar_cursor},
    {.item = CommandCode::backup, .run_in = fileops::backup_command, .after = bar_cursor},
    {.item = CommandCode::execute,
     .run_in = run::execute_command,
     .after = bar_cursor,
     .needs_child_memory = true},
    {.item = CommandCode::shell,
     .run_in = run::shell_command,
     .after = bar_cursor,
     .needs_child_memory = true},
    {.item = CommandCode::quit, .after = quit},
};

// Matches a key against the capital of an item's text and the same letter in lower case. For a
// capital C, code 67, both 67 and 99 match. The row stores no letter, so a change to the item's
// text can change its key.
bool is_letter_of(KeyCode key, CommandCode item) {
    char letter = screen::item_key_letter(item);
    // The '\0' test covers an item without a key letter: without it, 0 + 32 would make the space
    // key match that item.
    return letter != '\0' && (key == letter || key == letter + ('a' - 'A'));
}

}  // namespace

// Takes the first matching row, so if two items share a capital, the one higher in the table gets
// the key. The search covers the whole table, not the bar on display, so the letter of an item
// left out of the short bar still finds its row.
const Command* command_for_key(KeyCode key) {
    for (const Command& command : command_table) {
        // A nonzero key field settles the row by itself; the item's letter counts just for rows
        // that leave key at 0.
        if (command.key != 0 ? command.key == key : is_letter_of(key, command.item))
            return &command;
    }
    // Null is an ordinary result: the key loop ignores such a key and reads the next one.
    return nullptr;
}

// An item added to a main bar needs a row in the table, since the key loop asserts that this
// result is not null.
const Command* command_for_item(CommandCode item) {
    for (const Command& command : command_table) {
        // Rows with a key of their own leave item at none, so asking for none would return the
        // first of them, the Home row. Pass a real item.
        if (command.item == item) return &command;
    }
    return nullptr;
}

// The four tests are independent, not alternatives: a row with two pointers set would run both, in
// this order. Each row in the table sets at most one, and the Quit row sets none, so nothing
// happens for it here.
void run_command(const Command& command) {
    if (command.run) command.run();
    // The argument may itself name a window: F2 hands right_window to toggle_help, whichever
    // window is current.
    if (command.run_with) command.run_with(command.argument);
    if (command.run_in) command.run_in(windows::current_window);
    // Here both values go in: for F4 the first is the current window and the second is
    // right_window.
    if (command.run_on) command.run_on(windows::current_window, command.argument);
}

}  // namespace startup
