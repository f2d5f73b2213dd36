#pragma once
// The one-line menu on the bottom screen row: item texts, layout, the highlight and its moves.
// The main bar and the sub-choice bars of the commands are all drawn here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/keys.h"

namespace screen {

// Codes of the bar items, 1 to 21; none ends an item list.
enum class CommandCode : uint8_t {
    none = 0,
    copy = 1,
    delete_ = 2,
    marked_entries = 3,
    current_entry = 4,
    hide = 5,
    unhide = 6,
    mark = 7,
    protect = 8,
    clearmarks = 9,
    move = 10,
    unprotect = 11,
    backup = 12,
    rename = 13,
    view = 14,
    shell = 15,
    edit = 16,
    execute = 17,
    quit = 18,
    hex_dump = 19,
    text_dump = 20,
    all = 21,
};

constexpr int item_code_count = 22;  // slot 0 unused
constexpr int bar_capacity = 29;     // codes in one item list

// An item list: the codes in display order, ended by CommandCode::none.
using ItemList = std::array<CommandCode, bar_capacity + 1>;

extern ItemList bar_items;
extern int bar_selection;                                  // 0-based index of the highlighted item
extern std::array<int16_t, bar_capacity + 1> bar_columns;  // screen column of each item

// The text of an item.
const char* item_text(CommandCode code);
int item_count(const ItemList& items);
// The key letter of an item: the first upper-case letter of its text.
char item_key_letter(CommandCode code);
void show_bar(const ItemList& items);
// Tab and Space highlight the next item, Shift-Tab the previous one, round the bar; any other
// key paints the highlight again.
void move_selection(dos::KeyCode key);
constexpr int next_item = 1;
constexpr int previous_item = -1;
// The highlight step items on, round the bar.
void step_selection(int step);
void paint_selected_item(uint8_t attribute);
// The code of the highlighted item.
CommandCode selected_item();

}  // namespace screen
