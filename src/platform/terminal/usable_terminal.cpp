#include "platform/terminal/usable_terminal.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace terminal {

namespace {

// Whether the terminal type's entry can place the cursor; false when there is no such entry.
// The entry's count of colours goes to colours.
bool type_can_address_cursor(const char* type, bool& known, int& colours) {
    TERMINAL* previous = cur_term;
    int error = 0;
    known = setupterm(type, STDOUT_FILENO, &error) == OK;
    if (!known) {
        set_curterm(previous);
        return false;
    }
    const char* move = tigetstr("cup");
    bool can_move = move != nullptr && move != reinterpret_cast<const char*>(-1);
    colours = tigetnum("colors");
    del_curterm(cur_term);
    set_curterm(previous);
    return can_move;
}

}  // namespace

std::string terminal_refusal(int* colours) {
    if (isatty(STDIN_FILENO) == 0) return "standard input is not a terminal";
    if (isatty(STDOUT_FILENO) == 0) return "standard output is not a terminal";
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') return "the TERM variable does not name a terminal type";
    bool known = false;
    int entry_colours = 0;
    if (!type_can_address_cursor(type, known, entry_colours)) {
        if (!known) return std::string("unknown terminal type '") + type + "'";
        return std::string("the terminal type '") + type + "' cannot move the cursor";
    }
    if (colours != nullptr) *colours = entry_colours;
    return "";
}

}  // namespace terminal
