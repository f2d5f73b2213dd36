/*
 * Takes the screen from the two windows, runs a program and gives the screen back. A caller keeps
 * save_positions, fills the command tail copy in the data segment with one of the two tail
 * setters, calls run_child, and hands the kept positions to rebuild_after_child. run_child reads
 * the tail from that shared copy, so it must be set beforehand.
 */
#include "run/child_run.h"

#include "dos/segment.h"
#include "dos/services.h"
#include "run/child_settings.h"
#include "run/terminal_sequences.h"
#include "screen/message_line.h"
#include "screen/screen.h"
#include "windows/directory_reading.h"
#include "windows/new_path.h"
#include "windows/panels.h"
#include "windows/records.h"
#include "windows/window_directory.h"

namespace run {

namespace {

constexpr int tail_capacity = 126;  // characters between the count byte and the carriage return
// An offset into the text becomes an offset into the tail by adding this: a word at 0 in the text
// stands at 1 in the tail.
constexpr std::size_t tail_text_start = 1;  // every tail starts with a blank, then its text

std::string command_tail_text() {
    // The count byte gives the length, so the carriage return after the text is not included.
    const uint8_t* tail = dos::segment_at(dos::command_tail_copy_offset);
    return std::string(reinterpret_cast<const char*>(tail + 1), tail[0]);
}

}  // namespace

ChildPositions save_positions() {
    ChildPositions saved;
    for (int w = 1; w <= 2; ++w) {
        const windows::Window& record = windows::window(w);
        saved.path[w] = windows::window_path(w);
        saved.current[w] = record.current;
        saved.cursor_row[w] = record.cursor_row;
    }
    return saved;
}

void set_command_tail(std::string_view text) {
    // The text is cut to 125 characters so that, with the blank, the count is at most 126 and
    // count, tail and carriage return fit in 128 bytes. For "AB" the count is 3.
    std::string tail = " " + std::string(text.substr(0, tail_capacity - tail_text_start));
    uint8_t* copy = dos::segment_at(dos::command_tail_copy_offset);
    copy[0] = static_cast<uint8_t>(tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) copy[1 + i] = static_cast<uint8_t>(tail[i]);
    copy[1 + tail.size()] = '\r';
}

void set_empty_tail() {
    uint8_t* copy = dos::segment_at(dos::command_tail_copy_offset);
    // The blank lies outside the count, unlike the tail set_command_tail makes from empty text,
    // whose count is 1.
    copy[0] = 0;
    copy[1] = ' ';
    copy[2] = '\r';
}

void run_child(int w, const std::string& program, uint8_t first_fcb_drive, std::size_t entry_word,
               bool host_editor) {
    screen::clear_window(0);
    screen::set_window_cursor(0, 0, 0);
    screen::place_cursor(0);
    screen::set_bw_text_mode();
    if (terminal_codes) terminal_reset();

    // Read before entering the window's directory, so that the drive selected again below is the
    // one from before the child.
    int drive = dos::dos_get_current_disk();
    windows::enter_window_dir(w);
    // The marker for no word is passed on unchanged; adding the offset would turn it into some
    // other value.
    std::size_t tail_entry_word =
        entry_word == no_entry_word ? no_entry_word : tail_text_start + entry_word;
    if (dos::dos_load_and_execute(program, command_tail_text(), dos::environment_copy_offset,
                                  first_fcb_drive, tail_entry_word, host_editor)) {
        // The message is blank because only the wait matters: it comes before text mode is set
        // again, leaving time to read what the child wrote.
        screen::show_message_wait(" ");
    } else {
        screen::show_message_wait("Not enought memory to load program");
    }
    dos::dos_select_disk(drive);

    windows::set_find_buffer();
    screen::set_text_mode();
    // Pairs with the terminal_reset before the child, under the same flag.
    if (terminal_codes) terminal_setup();
}

// The left window is always read again as a directory. The right one may instead hold the help
// panel or a notice, and those are drawn anew without using its saved path.
void rebuild_after_child(const ChildPositions& saved) {
    screen::clear_window(0);
    screen::define_screen_windows();
    using windows::left_window;
    using windows::right_window;
    windows::new_path(left_window, saved.path[left_window], saved.current[left_window],
                      saved.cursor_row[left_window]);

    const windows::Window& right = windows::window(right_window);
    // No entries means that the right window shows help; this is tested first, before the mode is
    // looked at.
    if (!right.entries) {
        windows::write_right_window_titles();
        windows::show_help_panel(right_window);
    } else if (right.mode == windows::mode_notice) {
        windows::write_right_window_titles();
        windows::show_notice();
    } else {
        windows::new_path(right_window, saved.path[right_window], saved.current[right_window],
                          saved.cursor_row[right_window]);
    }
}

}  // namespace run
