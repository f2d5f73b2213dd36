/*
 * Puts the window records into a known state and builds the entries, lists and shown directories
 * that the window tests start from. set_up_windows has to run first, because give_directory works
 * on the records it allocates. Lists and paths live on the program's heap, and a window given a
 * new directory frees what it held before.
 */
#include "unit/windows/window_fixture.h"

#include <cstring>

#include "dos/heap.h"
#include "dos/text.h"
#include "screen/screen.h"
#include "support/screen_setup.h"
#include "windows/directory_reading.h"

namespace windows_test {

using windows::DirEntry;

void set_up_windows(bool colour) {
    support::set_up_screen(colour);
    // The table is emptied first, and slot 0 stays empty because windows count from 1. Only
    // windows 1 and 2 get disk figures and a position.
    windows::window_table.fill({});
    for (int w = 1; w <= 4; ++w) windows::window_table[w] = dos::heap_new<windows::Window>();
    for (int w = 1; w <= 2; ++w) {
        windows::window(w).disk = dos::heap_new<windows::DiskInfo>();
        windows::window(w).disk->cluster_bytes = 4096;
        windows::window(w).drive = -1;
        windows::window(w).mode = windows::mode_notice;
        windows::window(w).current = 1;
    }
    windows::marked_kbytes.fill(0);
    windows::current_window = 1;
    windows::start_drive = 'C';
    windows::set_find_buffer();
}

DirEntry file_entry(const std::string& name, const std::string& ext, uint64_t size) {
    DirEntry entry{};
    entry.attrib = 0x20;
    // The fixed stamp is 14:30 on 3 May 1989 in the packed DOS form, so tests do not depend on the
    // clock.
    entry.time = (14 << 11) | (30 << 5);
    entry.date = ((1989 - 1980) << 9) | (5 << 5) | 3;
    entry.size = size;
    dos::store_field(entry.name, name);
    dos::store_field(entry.ext, ext);
    entry.color = windows::color_plain;
    return entry;
}

DirEntry directory_entry(const std::string& name) {
    DirEntry entry = file_entry(name);
    entry.attrib = windows::attrib_directory;
    return entry;
}

dos::Near<windows::EntryList> make_list(const std::vector<DirEntry>& entries) {
    dos::Near<windows::EntryList> list = dos::heap_new<windows::EntryList>();
    EXPECT_TRUE(list) << "the heap has no room for the list";
    int slot = 0;
    for (const DirEntry& entry : entries) {
        dos::Near<DirEntry> copy = dos::heap_new<DirEntry>();
        EXPECT_TRUE(copy) << "the heap has no room for entry " << slot + 1;
        *copy = entry;
        // The index is raised before it is used, so the first entry goes to slot 1. The list holds
        // a heap copy, and later changes to it do not reach the caller's entry.
        list->slot[++slot] = copy;
    }
    return list;
}

void give_directory(int w, const std::string& path, dos::Near<windows::EntryList> list) {
    windows::Window& record = windows::window(w);
    // A list that the window already holds may be given again with another path; freeing it here
    // would leave the record with a dead list.
    if (record.entries != list) windows::free_entry_list(record.entries);
    if (record.path) dos::heap_free(record.path.offset);
    record.path = dos::Near<char>{dos::heap_alloc(windows::path_capacity)};
    dos::write_text(record.path.offset, windows::path_capacity, path);
    record.entries = list;
    record.drive = static_cast<int16_t>(path[0]);
    record.mode = windows::mode_list;
    record.current = 1;
    record.cursor_row = 0;
    record.last_line = static_cast<int16_t>(
        screen::write_title(w, path.substr(0, path.size() - 1), screen::title_attribute));
    // The window given last is left current, so the order of calls matters in tests with two
    // windows.
    windows::current_window = w;
}

int list_row(int w, int line) {
    // Lines and columns of the list area count from 0 at its inner top left corner; the result is
    // a screen position.
    return screen::window_record(w).inner_top + line;
}
int list_column(int w, int column) {
    return screen::window_record(w).inner_left + column;
}

std::string list_text(const support::TestMachine& machine, int w, int line, int from, int to) {
    return machine.text(list_row(w, line), list_column(w, from), list_column(w, to));
}

}  // namespace windows_test
