#pragma once
// The command table: every key the key loop answers and every item of the main bar, one row
// each, with the procedure it runs and what the loop redraws after it.
#include "dos/keys.h"
#include "screen/command_bar.h"

namespace startup {

// What the key loop does after a command run by its key.
enum class Redraw : uint8_t {
    none,
    bar,            // the main bar, the cursor placed again
    bar_cursor,     // the main bar, the cursor back on the current entry
    bar_directory,  // the main bar, the cursor placed, DOS's directory on the window's
    quit,           // no procedure: the key loop ends
};

struct Command {
    dos::KeyCode key = 0;  // its key; 0 for the capital of its item's text, in either case
    screen::CommandCode item = screen::CommandCode::none;  // its item on the main bar
    void (*run)() = nullptr;                               // a procedure of the screen, or
    void (*run_with)(int argument) = nullptr;              // one that takes the argument, or
    void (*run_in)(int window) = nullptr;                  // one of the current window, or
    void (*run_on)(int window, int argument) = nullptr;    // one of it that takes the argument
    int argument = 0;  // a window, a sort order, a cursor move, an attribute change, a bar step
    Redraw after = Redraw::none;      // after the key; after Enter on its item always bar_cursor
    bool needs_child_memory = false;  // its key does nothing without 32 KB for child programs
};

// The row a key runs, or null when the key does nothing.
const Command* command_for_key(dos::KeyCode key);
// The row of a main-bar item.
const Command* command_for_item(screen::CommandCode item);
// Runs the row's procedure, giving it the current window and the row's argument as it takes them.
void run_command(const Command& command);

}  // namespace startup
