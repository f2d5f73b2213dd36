/*
 * Checks the bar of commands on row 24: where its items start, which one is highlighted and how
 * keys move the highlight. The tests lay out a bar with show_bar, pass keys to move_selection, and
 * read the result from the cells of the test machine and from selected_item. The selection is kept
 * between calls, so a test shows its own bar before it moves the highlight.
 */
#include "screen/command_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "dos/heap.h"
#include "screen/screen.h"
#include "support/screen_setup.h"
#include "support/test_machine.h"

namespace {

using screen::CommandCode;
using screen::ItemList;
using enum screen::CommandCode;

// Slots after the last code keep their value-initialised contents. The codes must fit into the
// list, as nothing here checks the count.
ItemList list_of(std::vector<CommandCode> codes) {
    ItemList items{};
    for (std::size_t i = 0; i < codes.size(); ++i) items[i] = codes[i];
    return items;
}

class CommandBar : public ::testing::Test {
  protected:
    // The monochrome set-up gives the attributes the tests expect: 0x70 for the highlighted item
    // and 0x07 for the others.
    void SetUp() override { support::set_up_screen(false); }
    support::TestMachine machine;
};

// columns[i] is the screen column where the text of codes[i] starts, so both vectors need the same
// length.
struct BarCase {
    std::vector<CommandCode> codes;
    std::vector<int> columns;
};

TEST_F(CommandBar, ItemsStartInTheirColumns) {
    // The gap between items depends on how much text there is. The full bar has gaps of 2:
    // clearmarks takes 10 columns, so view starts in 12. The eight-item bar has gaps of 5, which
    // puts view in 15.
    const BarCase cases[] = {
        {{clearmarks, view, edit, copy, delete_, move, rename, backup, execute, shell, quit},
         {0, 12, 18, 24, 30, 38, 44, 52, 60, 69, 76}},
        {{clearmarks, view, copy, delete_, move, rename, backup, quit},
         {0, 15, 24, 33, 44, 53, 64, 75}},
        {{marked_entries, current_entry, all}, {0, 28, 55}},
        {{current_entry, all}, {0, 27}},
        {{text_dump, hex_dump}, {0, 23}},
    };
    for (const BarCase& c : cases) {
        screen::show_bar(list_of(c.codes));
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            std::string text = screen::item_text(c.codes[i]);
            // The last column passed to text is inclusive, hence the minus one.
            EXPECT_EQ(
                machine.text(24, c.columns[i], c.columns[i] + static_cast<int>(text.size()) - 1),
                text)
                << "item " << text;
        }
    }
}

TEST_F(CommandBar, FullMainBarEndsWithQuitInColumn79AndHighlightsTheFirstItem) {
    screen::show_bar(list_of(
        {clearmarks, view, edit, copy, delete_, move, rename, backup, execute, shell, quit}));
    EXPECT_EQ(machine.row(24),
              "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit");
    EXPECT_EQ(machine.row(23), std::string(80, ' '));
    // The highlight covers the ten letters of the first item and stops before the gap at column
    // 10.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(machine.attribute(24, c), 0x70);
    EXPECT_EQ(machine.attribute(24, 10), 0x07);
    EXPECT_EQ(machine.attribute(24, 12), 0x07);
}

TEST_F(CommandBar, TabSpaceAndShiftTabWrapAround) {
    // With two items, a single step back from the first already wraps to the last.
    screen::show_bar(list_of({current_entry, all}));
    screen::move_selection(dos::key_shift_tab);
    EXPECT_EQ(screen::selected_item(), all);
    EXPECT_EQ(machine.attribute(24, 27), 0x70);
    EXPECT_EQ(machine.attribute(24, 0), 0x07);
    screen::move_selection(dos::key_tab);
    EXPECT_EQ(screen::selected_item(), current_entry);
    screen::move_selection(dos::key_space);
    EXPECT_EQ(screen::selected_item(), all);
    // A key that is not a movement key leaves both the selection and the highlight as they were.
    screen::move_selection('x');
    EXPECT_EQ(screen::selected_item(), all);
    EXPECT_EQ(machine.attribute(24, 27), 0x70);
}

TEST_F(CommandBar, PaintingAnItemLeavesTheHardwareCursorAlone) {
    // The cursor is put at a known place away from row 24, so that any move caused by painting
    // would show.
    screen::set_window_cursor(0, 5, 7);
    screen::place_cursor(0);
    screen::show_bar(list_of({marked_entries, current_entry, all}));
    screen::move_selection(dos::key_tab);
    EXPECT_EQ(machine.cursor_row(), 5);
    EXPECT_EQ(machine.cursor_column(), 7);
}

TEST_F(CommandBar, KeyLetterIsTheFirstCapital) {
    // The key letter need not be the first letter: the bar shows this item as "cLearmarks".
    EXPECT_EQ(screen::item_key_letter(CommandCode::clearmarks), 'L');
    EXPECT_EQ(screen::item_key_letter(CommandCode::execute), 'X');
    EXPECT_EQ(screen::item_key_letter(CommandCode::text_dump), 'T');
}

}  // namespace
