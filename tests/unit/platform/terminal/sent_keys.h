#pragma once
// The bytes that common terminals send for the keys the program reads, as the terminals
// themselves send them (not as their terminfo entries describe them), with the cursor and keypad
// keys in the modes the entry's keypad set-up asks for.
#include <array>
#include <span>

namespace sent_keys {

// What one terminal sends; null where it has no key of its own (it sends another key's bytes).
struct KeyBytes {
    std::array<const char*, 10> f;        // F1 to F10
    std::array<const char*, 10> shift_f;  // Shift-F1 to Shift-F10
    const char* home;
    const char* end;
    const char* page_up;
    const char* page_down;
    const char* ctrl_home;
    const char* ctrl_end;
    const char* shift_tab;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
    const char* f11;  // the same bytes as Shift-F1 where the terminal numbers keys as a VT220
};

struct Terminal {
    const char* name;  // the TERM value, the name of its terminfo entry
    const KeyBytes* sends;
};

// The terminals whose keys are proven, each with what it sends.
std::span<const Terminal> terminals();

}  // namespace sent_keys
