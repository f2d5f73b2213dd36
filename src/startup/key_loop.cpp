#include "startup/key_loop.h"

#include <array>

#include "screen/command_bar.h"
#include "screen/message_line.h"
#include "screen/screen.h"
#include "startup/entry.h"
#include "startup/loop_operations.h"
#include "startup/main_routine.h"
#include "startup/pending_commands.h"
#include "windows/cursor_movement.h"
#include "windows/panels.h"
#include "windows/records.h"
#include "windows/window_directory.h"

namespace startup {

namespace {

using windows::current_window;

// What the loop redraws after a handler.
enum class Redraw : uint8_t {
    none,
    bar,            // the main bar, the cursor placed again
    bar_cursor,     // the main bar, the cursor back on the current entry
    bar_directory,  // the main bar, the cursor placed, DOS's directory on the window's
};

// Handlers get the key; a handler that ends the loop returns false.
using Handler = bool (*)(dos::KeyCode);

struct Binding {
    Handler handler;
    Redraw redraw;
};

bool cursor_key(dos::KeyCode key) {
    windows::move_cursor(key);
    return true;
}
bool esc_key(dos::KeyCode) {
    leave_help(1);
    leave_help(2);
    return true;
}
bool window_switch(dos::KeyCode key) {
    switch_window(key);
    return true;
}
bool memory_key(dos::KeyCode) {
    show_memory();
    return true;
}
bool repaint_key(dos::KeyCode) {
    repaint_screen();
    return true;
}
bool help_key(dos::KeyCode key) {
    windows::toggle_help(key == dos::key_f1 ? 1 : 2);
    return true;
}
bool later_command(dos::KeyCode key) {
    pending_command(key);
    return true;
}
bool quit_key(dos::KeyCode) {
    return false;
}

void redraw_bar_and_cursor();

// X and S run only with more than 32 KB left for child programs; otherwise nothing happens,
// not even a redraw.
bool child_command(dos::KeyCode key) {
    if (spare_paragraphs <= 2048) return true;
    pending_command(key);
    redraw_bar_and_cursor();
    return true;
}

// Tab, Shift-Tab and Space move the highlight; Enter runs the highlighted item.
bool default_handler(dos::KeyCode key) {
    if (key == dos::key_tab || key == dos::key_shift_tab || key == dos::key_space) {
        screen::move_selection(key);
        return true;
    }
    if (key == dos::key_enter) {
        if (!run_main_command()) return false;
        redraw_bar_and_cursor();
    }
    return true;
}

struct KeyBinding {
    dos::KeyCode key;
    Binding binding;
};

// The key map; letters are listed in upper case and bound in both cases.
constexpr KeyBinding key_map[] = {
    {dos::key_home, {cursor_key, Redraw::none}},
    {dos::key_up, {cursor_key, Redraw::none}},
    {dos::key_page_up, {cursor_key, Redraw::none}},
    {dos::key_end, {cursor_key, Redraw::none}},
    {dos::key_down, {cursor_key, Redraw::none}},
    {dos::key_page_down, {cursor_key, Redraw::none}},
    {dos::key_ctrl_end, {cursor_key, Redraw::none}},
    {dos::key_ctrl_home, {cursor_key, Redraw::none}},
    {dos::key_loop_esc, {esc_key, Redraw::none}},
    {dos::key_left, {window_switch, Redraw::none}},
    {dos::key_right, {window_switch, Redraw::none}},
    {dos::key_shift_f1, {memory_key, Redraw::none}},
    {dos::key_shift_f2, {repaint_key, Redraw::bar}},
    {dos::key_shift_f9, {repaint_key, Redraw::bar}},
    {dos::key_shift_f10, {repaint_key, Redraw::bar}},
    {dos::key_f9, {later_command, Redraw::none}},            // mark
    {dos::key_f10, {later_command, Redraw::bar_directory}},  // make directory
    {dos::key_f3, {later_command, Redraw::bar_directory}},   // sub-directory
    {dos::key_f4, {later_command, Redraw::bar_directory}},
    {dos::key_f5, {later_command, Redraw::bar_directory}},  // new path
    {dos::key_f6, {later_command, Redraw::bar_directory}},
    {dos::key_f7, {later_command, Redraw::none}},  // sort
    {dos::key_f8, {later_command, Redraw::none}},
    {dos::key_shift_f7, {later_command, Redraw::none}},
    {dos::key_shift_f8, {later_command, Redraw::none}},
    {dos::key_shift_f3, {later_command, Redraw::bar_cursor}},  // attributes
    {dos::key_shift_f4, {later_command, Redraw::bar_cursor}},
    {dos::key_shift_f5, {later_command, Redraw::bar_cursor}},
    {dos::key_shift_f6, {later_command, Redraw::bar_cursor}},
    {dos::key_f1, {help_key, Redraw::bar_directory}},
    {dos::key_f2, {help_key, Redraw::bar_directory}},
    {'L', {later_command, Redraw::bar_cursor}},  // cLearmarks
    {'C', {later_command, Redraw::bar_cursor}},  // Copy
    {'M', {later_command, Redraw::bar_cursor}},  // Move
    {'D', {later_command, Redraw::bar_cursor}},  // Delete
    {'B', {later_command, Redraw::bar_cursor}},  // Backup
    {'E', {later_command, Redraw::none}},        // Edit draws the bar itself
    {'R', {later_command, Redraw::bar_cursor}},  // Rename
    {'X', {child_command, Redraw::none}},        // eXecute
    {'S', {child_command, Redraw::none}},        // Shell
    {'V', {later_command, Redraw::bar_cursor}},  // View
    {'Q', {quit_key, Redraw::none}},
};

constexpr dos::KeyCode lowest_key = 66;
constexpr dos::KeyCode highest_key = 319;
constexpr int table_slots = highest_key - lowest_key + 1;  // 254

constexpr std::array<Binding, table_slots> make_dispatch_table() {
    std::array<Binding, table_slots> table{};
    for (Binding& slot : table) slot = Binding{default_handler, Redraw::none};
    for (const KeyBinding& entry : key_map) {
        table[entry.key - lowest_key] = entry.binding;
        if (entry.key >= 'A' && entry.key <= 'Z')
            table[entry.key + 32 - lowest_key] = entry.binding;
    }
    return table;
}

constexpr std::array<Binding, table_slots> dispatch_table = make_dispatch_table();

void redraw_bar_and_cursor() {
    screen::show_bar(main_bar);
    screen::set_window_cursor(current_window, windows::window(current_window).cursor_row, 0);
    screen::place_cursor(current_window);
}

void redraw(Redraw step) {
    switch (step) {
        case Redraw::none:
            break;
        case Redraw::bar:
            screen::show_bar(main_bar);
            screen::place_cursor(current_window);
            break;
        case Redraw::bar_cursor:
            redraw_bar_and_cursor();
            break;
        case Redraw::bar_directory:
            screen::show_bar(main_bar);
            screen::place_cursor(current_window);
            windows::enter_window_dir(current_window);
            break;
    }
}

}  // namespace

void run_key_loop() {
    for (;;) {
        dos::KeyCode key = screen::read_key();
        if (key == dos::key_esc) key = dos::key_loop_esc;
        Binding binding{default_handler, Redraw::none};
        if (key >= lowest_key && key <= highest_key) binding = dispatch_table[key - lowest_key];
        if (!binding.handler(key)) return;
        redraw(binding.redraw);
    }
}

}  // namespace startup
