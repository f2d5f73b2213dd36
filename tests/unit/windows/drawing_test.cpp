/*
 * Checks what redraw_window puts on the screen: entry attributes, the pointer, and the position it
 * settles on when the requested one does not fit. The caller asks for a current entry and its list
 * line, and the top entry follows as entry minus line. If that top lies before the list or past
 * its end, or the entry no longer exists, the position is corrected.
 */
#include "windows/drawing.h"

#include <gtest/gtest.h>

#include "unit/windows/list_screen.h"
#include "unit/windows/window_fixture.h"
#include "windows/cursor_movement.h"

namespace {

using windows_test::expect_list_area;
using windows_test::list_column;
using windows_test::list_row;
using windows_test::WindowTest;

TEST_F(WindowTest, MarkedEntryIsReverseOverItsLineOnlyAndThePointerStaysBright) {
    auto list = windows_test::numbered_list(3);
    list->slot[2]->color = windows::color_marked;
    windows_test::give_directory(1, "C:\\", list);
    windows::redraw_window(1, list, 1);
    windows::move_cursor(1, windows::move_down);

    int row = list_row(1, 1);
    EXPECT_EQ(machine.attribute(row, list_column(1, 0)), 0x07);
    EXPECT_EQ(machine.character(row, list_column(1, 1)), 0x10);
    EXPECT_EQ(machine.attribute(row, list_column(1, 1)), 0x0F);
    // Columns 2 to 36 are the 35 characters of a formatted entry; the pointer in column 1 is not
    // reversed.
    for (int column = 2; column <= 36; ++column) {
        EXPECT_EQ(machine.attribute(row, list_column(1, column)), 0x70) << "column " << column;
        EXPECT_EQ(machine.attribute(list_row(1, 0), list_column(1, column)), 0x07)
            << "column " << column;
    }
    EXPECT_EQ(machine.attribute(row, list_column(1, 37)), 0x07) << "the frame keeps its attribute";
    EXPECT_EQ(windows_test::list_text(machine, 1, 1),
              windows_test::numbered_name(2) + "      TXT     4K 050389 14:30   ");
}

TEST_F(WindowTest, ColourDisplayPutsEntriesAndPointerOnBlue) {
    windows_test::set_up_windows(true);
    auto list = windows_test::numbered_list(2);
    list->slot[2]->color = windows::color_marked;
    windows_test::give_directory(1, "C:\\", list);
    windows::redraw_window(1, list, 1);
    // The blue background adds 0x10 to the pointer's 0x0F and the entry's 0x07, while the marked
    // 0x70 stays as it is.
    EXPECT_EQ(machine.attribute(list_row(1, 0), list_column(1, 1)), 0x1F);
    EXPECT_EQ(machine.attribute(list_row(1, 0), list_column(1, 2)), 0x17);
    EXPECT_EQ(machine.attribute(list_row(1, 1), list_column(1, 2)), 0x70);
}

TEST_F(WindowTest, RedrawKeepsAPositionInsideTheWindow) {
    auto list = windows_test::numbered_list(50);
    windows_test::give_directory(1, "C:\\", list);
    windows::redraw_window(1, list, 30, 5);
    expect_list_area(machine, 1, 50, 25, 30, 5);
    windows::redraw_window(1, list, 3, 10);  // the list cannot start before its first entry
    expect_list_area(machine, 1, 50, 1, 3, 2);
}

TEST_F(WindowTest, RedrawOfAPositionPastAShortenedListEndsOnItsLastEntry) {
    auto list = windows_test::numbered_list(30);
    windows_test::give_directory(1, "C:\\", list);
    windows::redraw_window(1, list, 40, 15);  // top line 25 still shows an entry
    expect_list_area(machine, 1, 30, 25, 30, 5);
    windows::redraw_window(1, list, 45, 2);  // top line 43 is past the end: the last page
    expect_list_area(machine, 1, 30, 11, 30, 19);
}

TEST_F(WindowTest, EmptyListShowsNoEntryAndThePointerOnLineZero) {
    auto list = windows_test::numbered_list(40);
    windows_test::give_directory(1, "C:\\", list);
    // Draws a full page first, so the second redraw has old entries to clear.
    windows::redraw_window(1, list, 30, 10);
    windows::free_entries(list);
    windows::redraw_window(1, list, 30, 10);
    expect_list_area(machine, 1, 0, 1, 1, 0);
}

}  // namespace
