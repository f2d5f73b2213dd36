/*
 * Looks up the strings and flags that the painter needs in the terminfo entry curses has loaded,
 * so curses must have read an entry first. A string the entry lacks becomes an empty one, which
 * callers test for before they use it. Padding is taken out both here and after parameters are
 * filled in.
 */
#include "platform/terminal/terminal_codes.h"

#include <curses.h>
#include <term.h>

namespace terminal {

namespace {

// "$<5>" and the like ask for a delay after a string; they are dropped.
std::string without_padding(const char* text) {
    std::string result;
    for (const char* at = text; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            const char* end = at + 2;
            while (*end != '\0' && *end != '>') ++end;
            // A "$<" with no closing ">" is no delay and is kept as ordinary text.
            if (*end == '>') {
                at = end;
                continue;
            }
        }
        result += *at;
    }
    return result;
}

std::string code(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr gives null for an absent capability and -1 for a name that is not a string
    // capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return without_padding(value);
}

}  // namespace

TerminalCodes read_terminal_codes() {
    TerminalCodes codes;
    codes.clear = code("clear");
    codes.cup = code("cup");
    codes.sgr0 = code("sgr0");
    codes.bold = code("bold");
    codes.reverse = code("rev");
    codes.setaf = code("setaf");
    codes.setab = code("setab");
    codes.cr = code("cr");
    codes.cub1 = code("cub1");
    codes.cuf1 = code("cuf1");
    codes.cuf = code("cuf");
    // tigetflag gives -1 for a name that is not a flag, so only a positive value counts as set.
    codes.auto_margins = tigetflag("am") > 0;
    codes.late_wrap = tigetflag("xenl") > 0;
    return codes;
}

std::string with_parameters(const std::string& capability, int first, int second) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), first, second);
    return text == nullptr ? std::string() : without_padding(text);
}

}  // namespace terminal
