/*
 * Checks the terminal in two stages, each giving an empty string when there is nothing to object
 * to. The streams and TERM can be checked without curses; the entry's questions need one that is
 * loaded.
 */
#include "platform/terminal/usable_terminal.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace terminal {

namespace {

// An unset TERM and an empty one both come back as empty text.
std::string type_name() {
    const char* type = std::getenv("TERM");
    return type != nullptr ? type : "";
}

}  // namespace

std::string stream_refusal() {
    if (isatty(STDIN_FILENO) == 0) return "standard input is not a terminal";
    if (isatty(STDOUT_FILENO) == 0) return "standard output is not a terminal";
    if (type_name().empty()) return "the TERM variable does not name a terminal type";
    return "";
}

std::string entry_refusal(bool known) {
    if (!known) return "unknown terminal type '" + type_name() + "'";
    const char* move = tigetstr("cup");
    if (move == nullptr || move == reinterpret_cast<const char*>(-1)) {
        return "the terminal type '" + type_name() + "' cannot move the cursor";
    }
    return "";
}

// The result is negative when the entry gives no colour count, so callers must compare it rather
// than use it as a size.
int entry_colours() {
    return tigetnum("colors");
}

}  // namespace terminal
