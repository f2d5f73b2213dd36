/*
 * Checks the command bar on screen row 24: where its items start, which one is highlighted, and
 * how keys move the highlight. show_bar lays out a list of item codes and selects the first, and
 * move_selection then works on that bar. The display is monochrome, so a selected item shows 0x70
 * and the others 0x07. The item texts must be initialised before a bar is shown, which SetUp does.
 */
#include "startup/command_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "dos/heap.h"
#include "screen/screen.h"
#include "support/screen_setup.h"
#include "support/test_machine.h"

namespace {

using startup::ItemList;

ItemList list_of(std::vector<uint8_t> codes) {
    ItemList items{};
    // Slots after the last code stay zero from the initialisation. The codes must not outnumber
    // the slots of an ItemList.
    for (std::size_t i = 0; i < codes.size(); ++i) items[i] = codes[i];
    return items;
}

class CommandBar : public ::testing::Test {
  protected:
    void SetUp() override {
        support::set_up_screen(false);
        startup::init_item_texts();
    }
    support::TestMachine machine;
};

struct BarCase {
    std::vector<uint8_t> codes;
    std::vector<int> columns;
};

TEST_F(CommandBar, ItemsStartInTheirColumns) {
    // The second list has 44 characters of text, so 36 blanks spread over seven gaps give 5 each
    // and leave column 79 empty. In the two lists with items 4 and 21 these start 27 columns
    // apart, whether or not item 3 precedes them.
    const BarCase cases[] = {
        {{9, 14, 16, 1, 2, 10, 13, 12, 17, 15, 18}, {0, 12, 18, 24, 30, 38, 44, 52, 60, 69, 76}},
        {{9, 14, 1, 2, 10, 13, 12, 18}, {0, 15, 24, 33, 44, 53, 64, 75}},
        {{3, 4, 21}, {0, 28, 55}},
        {{4, 21}, {0, 27}},
        {{20, 19}, {0, 23}},
    };
    for (const BarCase& c : cases) {
        startup::show_bar(list_of(c.codes));
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            std::string text = startup::item_text[c.codes[i]];
            EXPECT_EQ(
                machine.text(24, c.columns[i], c.columns[i] + static_cast<int>(text.size()) - 1),
                text)
                << "item " << text;
        }
    }
}

TEST_F(CommandBar, FullMainBarEndsWithQuitInColumn79AndHighlightsTheFirstItem) {
    startup::show_bar(list_of({9, 14, 16, 1, 2, 10, 13, 12, 17, 15, 18}));
    EXPECT_EQ(machine.row(24),
              "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit");
    EXPECT_EQ(machine.row(23), std::string(80, ' '));
    // The highlight covers the ten characters of the first item and stops before the gap.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(machine.attribute(24, c), 0x70);
    EXPECT_EQ(machine.attribute(24, 10), 0x07);
    EXPECT_EQ(machine.attribute(24, 12), 0x07);
}

TEST_F(CommandBar, TabSpaceAndShiftTabWrapAround) {
    startup::show_bar(list_of({4, 21}));
    // The first item is selected at the start, so stepping back wraps to the last.
    startup::move_selection(startup::key_shift_tab);
    EXPECT_EQ(startup::selected_item(), 21);
    EXPECT_EQ(machine.attribute(24, 27), 0x70);
    EXPECT_EQ(machine.attribute(24, 0), 0x07);
    startup::move_selection(startup::key_tab);
    EXPECT_EQ(startup::selected_item(), 4);
    startup::move_selection(startup::key_space);
    EXPECT_EQ(startup::selected_item(), 21);
    startup::move_selection('x');
    EXPECT_EQ(startup::selected_item(), 21);
    EXPECT_EQ(machine.attribute(24, 27), 0x70);
}

TEST_F(CommandBar, PaintingAnItemLeavesTheHardwareCursorAlone) {
    screen::set_window_cursor(0, 5, 7);
    screen::place_cursor(0);
    startup::show_bar(list_of({3, 4, 21}));
    startup::move_selection(startup::key_tab);
    EXPECT_EQ(machine.cursor_row(), 5);
    EXPECT_EQ(machine.cursor_column(), 7);
}

TEST_F(CommandBar, KeyLetterIsTheFirstCapital) {
    // The capital need not come first: cLearmarks leaves C to Copy, and eXecute leaves E to Edit.
    EXPECT_EQ(startup::item_key_letter(startup::cmd_clearmarks), 'L');
    EXPECT_EQ(startup::item_key_letter(startup::cmd_execute), 'X');
    EXPECT_EQ(startup::item_key_letter(startup::cmd_text_dump), 'T');
}

}  // namespace
