/*
 * Lays out a row of command names, remembers the column of each, and moves a reverse-video
 * highlight along them. show_bar fills bar_items, bar_columns and bar_selection, which the
 * selection functions read, so it has to run before them. Painting an item rewrites its text in
 * place at its stored column.
 */
#include "screen/command_bar.h"

#include <algorithm>
#include <string>

#include "dos/text.h"
#include "screen/screen.h"

namespace screen {

ItemList bar_items{};
int bar_selection = 0;
std::array<int16_t, bar_capacity + 1> bar_columns{};

namespace {

constexpr const char* item_texts[item_code_count] = {
    "",     "Copy",    "Delete",     "Marked entries", "Current entry", "Hide",     "Un_hide",
    "Mark", "Protect", "cLearmarks", "Move",           "Un_protect",    "Backup",   "Rename",
    "View", "Shell",   "Edit",       "eXecute",        "Quit",          "Hex Dump", "Text Dump",
    "All",
};

constexpr int bar_row = 1;
constexpr int most_blanks = 14;  // gaps and the lead are cut from a text of 14 blanks

}  // namespace

const char* item_text(CommandCode code) {
    return item_texts[static_cast<int>(code)];
}

int item_count(const ItemList& items) {
    int n = 0;
    while (n < bar_capacity && items[n] != CommandCode::none) ++n;
    return n;
}

// cLearmarks yields L and Un_hide yields U; a text without a capital yields NUL.
char item_key_letter(CommandCode code) {
    for (const char* c = item_text(code); *c != '\0'; ++c) {
        if (*c >= 'A' && *c <= 'Z') return *c;
    }
    return '\0';
}

// Spreads the items over the 80 columns with equal gaps, draws them and highlights the first.
void show_bar(const ItemList& items) {
    int n = item_count(items);
    int total = 0;
    for (int i = 0; i < n; ++i) total += dos::text_length(item_text(items[i]));
    int free_columns = 80 - total;
    // For Text Dump and Hex Dump, 17 characters leave 63 free columns, so gap is 63 and lead 0.
    // The gap is cut to 14 below, which puts the items at columns 0 and 23.
    int gap = n > 1 ? free_columns / (n - 1) : 0;
    int lead = (free_columns - gap * n + 1) / 2;

    std::string line;
    if (lead > 0 && lead < 40) line.append(std::min(lead, most_blanks), ' ');
    for (int i = 0; i < n; ++i) {
        bar_columns[i] = static_cast<int16_t>(line.size());
        line += item_text(items[i]);
        line.append(std::clamp(gap, 0, most_blanks), ' ');
    }

    save_cursor();
    scroll_up(bottom_lines, 0);
    set_window_cursor(bottom_lines, bar_row, 0);
    put_string(bottom_lines, line);
    // There is one saved-cursor slot and paint_selected_item uses it too, so this pair must close
    // first.
    restore_cursor();

    bar_items = items;
    bar_selection = 0;
    paint_selected_item(reverse_attribute);
}

void paint_selected_item(uint8_t attribute) {
    save_cursor();
    set_window_cursor(bottom_lines, bar_row, bar_columns[bar_selection]);
    put_string(bottom_lines, item_text(bar_items[bar_selection]), attribute);
    restore_cursor();
}

void move_selection(dos::KeyCode key) {
    int step = 0;
    if (key == dos::key_tab || key == dos::key_space) step = next_item;
    if (key == dos::key_shift_tab) step = previous_item;
    step_selection(step);
}

void step_selection(int step) {
    // The old item loses its highlight while bar_selection still points at it; a step of 0 ends
    // with the same item lit again.
    paint_selected_item(plain_attribute);
    bar_selection += step;
    int n = item_count(bar_items);
    if (bar_selection < 0) bar_selection = n - 1;
    if (bar_selection >= n) bar_selection = 0;
    paint_selected_item(reverse_attribute);
}

CommandCode selected_item() {
    return bar_items[bar_selection];
}

}  // namespace screen
