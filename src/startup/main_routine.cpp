/*
 * Runs the program from start to finish: it sets up the heap, the window records and the screen,
 * shows the current directory in window 1, hands control to the key loop and tidies up once that
 * returns. The order matters, because each stage uses what an earlier one made: heap before
 * records, records before titles, and a loaded list before the loop. process_entry must already
 * have set heap_start, initial_stack_pointer and spare_paragraphs.
 */
#include "startup/main_routine.h"

#include "dos/file_calls.h"
#include "dos/heap.h"
#include "dos/services.h"
#include "run/critical_handler.h"
#include "run/terminal_sequences.h"
#include "screen/message_line.h"
#include "screen/screen.h"
#include "startup/entry.h"
#include "startup/key_loop.h"
#include "startup/options.h"
#include "windows/directory_reading.h"
#include "windows/panels.h"
#include "windows/records.h"
#include "windows/show_directory.h"
#include "windows/window_directory.h"

namespace startup {

screen::ItemList main_bar{};
std::string start_path;

namespace {

constexpr long smallest_heap = 12000;
// Bytes kept free below the initial stack pointer, so that the heap does not reach into the
// stack's share of the segment.
constexpr long stack_reserve = 1024;
using screen::CommandCode;
constexpr CommandCode full_bar_front[] = {
    CommandCode::clearmarks, CommandCode::view, CommandCode::edit,   CommandCode::copy,
    CommandCode::delete_,    CommandCode::move, CommandCode::rename, CommandCode::backup,
    CommandCode::execute,    CommandCode::shell};
constexpr CommandCode short_bar_front[] = {
    CommandCode::clearmarks, CommandCode::view,   CommandCode::copy,  CommandCode::delete_,
    CommandCode::move,       CommandCode::rename, CommandCode::backup};
constexpr CommandCode bar_back[] = {CommandCode::quit};

template <std::size_t N, std::size_t M>
screen::ItemList join_bar(const CommandCode (&front)[N], const CommandCode (&back)[M]) {
    // Zero-filling the list supplies the 0 that ends it. The longer bar uses 10 + 1 of the 29
    // places, so the end mark fits.
    screen::ItemList bar{};
    std::size_t n = 0;
    for (CommandCode code : front) bar[n++] = code;
    for (CommandCode code : back) bar[n++] = code;
    return bar;
}

// Empties the handles without freeing anything, so it belongs before the first allocation. The
// figures from process_entry are left alone.
void reset_state() {
    return_to_start_dir = false;
    run::terminal_codes = false;
    run::editor_command = {};
    windows::window_table.fill({});
    windows::current_window = 1;
    windows::marked_kbytes.fill(0);
    start_path.clear();
}

void allocate_windows() {
    using windows::Window;
    for (int w = 1; w <= 4; ++w) windows::window_table[w] = dos::heap_new<Window>();
    windows::window(1).disk = dos::heap_new<windows::DiskInfo>();
    windows::window(2).disk = dos::heap_new<windows::DiskInfo>();
    windows::window(1).path = dos::Near<char>{dos::heap_alloc(windows::path_capacity)};
    // Just window 1 gets a path buffer and an entry list here; the null entries of window 2 are
    // what keeps switch_window from selecting it.
    windows::window(1).entries = dos::heap_new<windows::EntryList>();
}

void set_window_start_values() {
    windows::Window& left = windows::window(1);
    left.mode = windows::mode_list;
    left.drive = static_cast<int16_t>(windows::start_drive);
    left.cursor_row = 0;
    left.current = 1;
    windows::Window& right = windows::window(2);
    right.cursor_row = 0;
    right.current = 1;
    right.entries = {};
    right.path = {};
    right.mode = windows::mode_notice;
    right.drive = -1;
}

// Goes back to the start-up directory when asked, leaves the directory for the user's shell,
// clears the screen and resets the terminal.
void quit() {
    if (return_to_start_dir) windows::enter_window_dir(1, start_path);
    dos::host_leave_current_directory();
    screen::clear_screen();
    screen::set_window_cursor(0, 0, 0);
    screen::place_cursor(0);
    if (run::terminal_codes) run::terminal_reset();
    run::remove_critical_handler();
}

}  // namespace

void main_routine() {
    run::install_critical_handler();
    reset_state();
    // 2048 paragraphs of 16 bytes are 32 KB. Exactly 2048 still gives the short bar, in step with
    // the key loop's own memory test.
    main_bar = run::spare_paragraphs > 2048 ? join_bar(full_bar_front, bar_back)
                                            : join_bar(short_bar_front, bar_back);
    // Signed long arithmetic lets a shortage come out negative instead of wrapping. With a stack
    // pointer of 65528, heap_start may be at most 52504 for the 12000 bytes to remain.
    long heap_size = static_cast<long>(initial_stack_pointer) - stack_reserve - heap_start;
    if (heap_size < smallest_heap) {
        dos::console_write_line("Sorry, not enough memory to run.");
        dos::console_write_line("This program requires, after loaded, 14k of free memory");
        return;
    }
    dos::heap_init(heap_start, static_cast<uint16_t>(heap_size));
    run::editor_command = dos::Near<char>{dos::heap_alloc(run::editor_command_capacity)};
    dos::write_text(run::editor_command.offset, run::editor_command_capacity, "");
    screen::colour_display = screen::detect_colour_display();
    read_options();
    if (run::terminal_codes) run::terminal_setup();
    windows::set_find_buffer();
    allocate_windows();

    std::string path;
    windows::get_current_dir(path);
    dos::write_text(windows::window(1).path.offset, windows::path_capacity, path);
    // Has to be set before set_window_start_values, which copies it into the left window's drive.
    windows::start_drive = path.empty() ? 'C' : path[0];
    set_window_start_values();

    screen::init_screen();
    screen::define_screen_windows();
    windows::write_right_window_titles();
    windows::show_notice();
    windows::current_window = 1;
    windows::Window& left = windows::window(1);
    // write_title returns the inner height less one. A one-line title leaves rows 2 to 21, so
    // last_line is 19; a two-line title makes it 18.
    left.last_line = static_cast<int16_t>(
        screen::write_title(1, windows::path_title(path), screen::title_attribute));
    if (!windows::load_directory(path, left.entries)) {
        screen::show_message_wait("Either the current directory is empty or we ran out of memory");
        return;
    }
    windows::show_directory(1, left.path, left.entries, left.drive);
    // Kept for quit, which returns to this directory when return_to_start_dir is set.
    start_path = windows::window_path(1);
    screen::show_bar(main_bar);
    screen::place_cursor(windows::current_window);

    run_key_loop();
    quit();
}

}  // namespace startup
