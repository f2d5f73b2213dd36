/*
 * Checks which entry is on top, which is current and on which list line it sits after cursor keys.
 * Each test gives window 1 a numbered list, draws it from entry 1, sends moves through move_cursor
 * and compares the list area with the expected position. The title decides the page size: 20 list
 * lines under a one-line title, 19 under a two-line one. Entries count from 1 and list lines from
 * 0, so the line is always the current entry minus the top entry.
 */
#include "windows/cursor_movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/screen.h"
#include "unit/windows/list_screen.h"
#include "unit/windows/window_fixture.h"
#include "windows/drawing.h"

namespace {

using namespace windows;
using windows_test::expect_list_area;
using windows_test::WindowTest;

// A path whose title needs two lines in a 37-column window.
const std::string long_path = "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\";

struct PagingCase {
    const char* what;
    bool two_line_title;
    std::vector<CursorMove> moves;
    int top;      // entry on list line 0 afterwards
    int current;  // current entry afterwards
    int line;     // its list line
};

class Paging : public WindowTest {
  protected:
    // Shows `n` entries from the first one and presses the keys.
    void run(const PagingCase& c, int n) {
        // The directory is given and drawn anew for each case, so no position carries over from
        // the case before.
        windows_test::give_directory(1, c.two_line_title ? long_path : "C:\\",
                                     windows_test::numbered_list(n));
        windows::redraw_window(1, windows::window(1).entries, 1);
        for (CursorMove move : c.moves) windows::move_cursor(1, move);
    }
};

TEST_F(Paging, FiftyEntriesUnderAOneLineTitle) {
    // Page Down moves the top by the full 20 lines, from 1 to 21 to 41, while Page Up moves it by
    // 19, from 41 to 22, so one line stays in view. On the last page, 41 to 50, Page Down keeps
    // the top and goes to entry 50. Ctrl-End puts the top at 50 - 19 = 31, also from entry 35 on
    // the page that starts at 21.
    const PagingCase cases[] = {
        {"PgDn shows the entry after the page on top", false, {move_page_down}, 21, 21, 0},
        {"PgDn twice", false, {move_page_down, move_page_down}, 41, 41, 0},
        {"PgDn on the last page goes to the last entry",
         false,
         {move_page_down, move_page_down, move_page_down},
         41,
         50,
         9},
        {"PgUp moves by one line less than a page",
         false,
         {move_page_down, move_page_down, move_page_down, move_page_up},
         22,
         22,
         0},
        {"PgUp from entry 21 on top", false, {move_page_down, move_page_up}, 2, 2, 0},
        {"PgUp near the start goes to entry 1 without scrolling",
         false,
         {move_down, move_down, move_page_up},
         1,
         1,
         0},
        {"Ctrl-End puts the last entry on the bottom line", false, {move_to_last}, 31, 50, 19},
        {"Ctrl-End from inside a later page",
         false,
         {move_page_down, move_down, move_down, move_down, move_down, move_down, move_down,
          move_down, move_down, move_down, move_down, move_down, move_down, move_down, move_down,
          move_to_last},
         31,
         50,
         19},
        {"Ctrl-Home after Ctrl-End", false, {move_to_last, move_to_first}, 1, 1, 0},
        {"End goes to the bottom line", false, {move_end}, 1, 20, 19},
        {"Home goes to the top line", false, {move_end, move_home}, 1, 1, 0},
        {"Home stays on the page",
         false,
         {move_page_down, move_down, move_down, move_home},
         21,
         21,
         0},
        {"Down on the bottom line scrolls", false, {move_end, move_down}, 2, 21, 19},
        {"Up on the top line scrolls", false, {move_page_down, move_up}, 20, 20, 0},
        {"Up on the first entry does nothing", false, {move_up}, 1, 1, 0},
        {"Down on the last entry does nothing", false, {move_to_last, move_down}, 31, 50, 19},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.what);
        run(c, 50);
        // The last line is an index, so 19 stands for 20 visible lines.
        EXPECT_EQ(windows::window(1).last_line, 19);
        expect_list_area(machine, 1, 50, c.top, c.current, c.line);
    }
}

TEST_F(Paging, FiftyEntriesUnderATwoLineTitle) {
    // One line less shortens each step by one: down from 1 to 20 to 39, up from 39 to 21. Ctrl-End
    // puts the top at 50 - 18 = 32.
    const PagingCase cases[] = {
        {"PgDn moves by 19", true, {move_page_down}, 20, 20, 0},
        {"PgDn on the last page goes to the last entry",
         true,
         {move_page_down, move_page_down, move_page_down},
         39,
         50,
         11},
        {"PgUp moves by 18", true, {move_page_down, move_page_down, move_page_up}, 21, 21, 0},
        {"Ctrl-End puts the last entry on line 18", true, {move_to_last}, 32, 50, 18},
        {"Down on line 18 scrolls", true, {move_end, move_down}, 2, 20, 18},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.what);
        run(c, 50);
        EXPECT_EQ(windows::window(1).last_line, 18);
        expect_list_area(machine, 1, 50, c.top, c.current, c.line);
    }
}

TEST_F(Paging, FiveEntriesNeverScroll) {
    const PagingCase cases[] = {
        {"End", false, {move_end}, 1, 5, 4},
        {"PgDn", false, {move_page_down}, 1, 5, 4},
        {"PgUp back", false, {move_end, move_page_up}, 1, 1, 0},
        {"Ctrl-End", false, {move_to_last}, 1, 5, 4},
        {"Ctrl-Home back", false, {move_end, move_to_first}, 1, 1, 0},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.what);
        run(c, 5);
        expect_list_area(machine, 1, 5, c.top, c.current, c.line);
    }
}

TEST_F(WindowTest, KeysWithoutEffectStillPlaceTheCursor) {
    windows_test::give_directory(1, "C:\\", windows_test::numbered_list(3));
    windows::redraw_window(1, windows::window(1).entries, 1);
    for (CursorMove move : {move_up, move_page_up, move_home, move_to_first}) {
        // The hardware cursor is parked in the bottom right corner before each key, so a move that
        // returned early without placing it would leave it there.
        screen::set_window_cursor(0, 24, 79);
        screen::place_cursor(0);
        windows::move_cursor(1, move);
        expect_list_area(machine, 1, 3, 1, 1, 0);
    }
}

TEST_F(WindowTest, CursorKeysOnAnEmptyListLeaveThePointerOnLineZero) {
    windows_test::give_directory(1, "C:\\", windows_test::make_list({}));
    windows::redraw_window(1, windows::window(1).entries, 1);
    for (CursorMove move : {move_home, move_up, move_page_up, move_end, move_down, move_page_down,
                            move_to_last, move_to_first}) {
        SCOPED_TRACE(move);
        screen::set_window_cursor(0, 24, 79);
        screen::place_cursor(0);
        windows::move_cursor(1, move);
        expect_list_area(machine, 1, 0, 1, 1, 0);
    }
}

}  // namespace
