#pragma once
// The one-line menu on the bottom screen row: item texts, layout, the highlight and its moves.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "startup/prompts.h"

namespace startup {

// Codes of the bar items, 1 to 21.
enum CommandCode : uint8_t {
    cmd_copy = 1,
    cmd_delete = 2,
    cmd_marked_entries = 3,
    cmd_current_entry = 4,
    cmd_hide = 5,
    cmd_unhide = 6,
    cmd_mark = 7,
    cmd_protect = 8,
    cmd_clearmarks = 9,
    cmd_move = 10,
    cmd_unprotect = 11,
    cmd_backup = 12,
    cmd_rename = 13,
    cmd_view = 14,
    cmd_shell = 15,
    cmd_edit = 16,
    cmd_execute = 17,
    cmd_quit = 18,
    cmd_hex_dump = 19,
    cmd_text_dump = 20,
    cmd_all = 21,
};

constexpr int item_code_count = 22;  // slot 0 unused
constexpr int bar_capacity = 29;     // codes in one item list

// An item list: the codes in display order, ended by a 0.
using ItemList = std::array<uint8_t, bar_capacity + 1>;

extern std::array<const char*, item_code_count> item_text;
extern ItemList bar_items;
extern int bar_selection;                                  // 0-based index of the highlighted item
extern std::array<int16_t, bar_capacity + 1> bar_columns;  // screen column of each item

void init_item_texts();
int item_count(const ItemList& items);
// The key letter of an item: the first upper-case letter of its text.
char item_key_letter(uint8_t code);
void show_bar(const ItemList& items);
void move_selection(KeyCode key);
void paint_selected_item(uint8_t attribute);
// The code of the highlighted item.
uint8_t selected_item();

}  // namespace startup
