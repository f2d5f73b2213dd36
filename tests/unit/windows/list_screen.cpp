/*
 * Builds lists of numbered files and compares a window's list area with the part of such a list
 * that should be visible. Because a name tells its index, the text on a line proves which entry is
 * drawn there.
 */
#include "unit/windows/list_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "unit/windows/window_fixture.h"

namespace windows_test {

std::string numbered_name(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "E%02d", index);
    return name;
}

dos::Near<windows::EntryList> numbered_list(int n) {
    std::vector<windows::DirEntry> entries;
    for (int i = 1; i <= n; ++i) entries.push_back(file_entry(numbered_name(i), "TXT", 100));
    return make_list(entries);
}

void expect_list_area(const support::TestMachine& machine, int w, int n, int top, int current,
                      int line) {
    const windows::Window& record = windows::window(w);
    for (int k = 0; k <= record.last_line; ++k) {
        int index = top + k;
        std::string expected = index <= n ? numbered_name(index) : "   ";
        EXPECT_EQ(list_text(machine, w, k, 2, 4), expected) << "list line " << k;
        uint8_t pointer = machine.character(list_row(w, k), list_column(w, 1));
        EXPECT_EQ(pointer, k == line ? 0x10 : ' ') << "pointer cell of list line " << k;
    }
    EXPECT_EQ(record.current, current);
    EXPECT_EQ(record.cursor_row, line);
    EXPECT_EQ(machine.cursor_row(), list_row(w, line));
    EXPECT_EQ(machine.cursor_column(), list_column(w, 0));
}

}  // namespace windows_test
