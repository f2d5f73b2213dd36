#pragma once
// Key codes as the program reads them: the character code of an ordinary key, or 200 plus the
// PC scan code of an extended key. The key loop alone turns Esc into key_loop_esc.
#include "platform/keyboard/keyboard.h"

namespace dos {

using KeyCode = int;

constexpr KeyCode extended_key_base = 200;  // added to the scan code of an extended key

constexpr KeyCode extended_key(keyboard::Scan scan) {
    return extended_key_base + scan;
}

enum Key : KeyCode {
    key_backspace = 8,
    key_tab = 9,
    key_enter = 13,
    key_esc = 27,
    key_space = 32,
    key_shift_tab = extended_key(keyboard::shift_tab),
    key_f1 = extended_key(keyboard::f1),
    key_f2 = extended_key(keyboard::f2),
    key_f3 = extended_key(keyboard::f3),
    key_f4 = extended_key(keyboard::f4),
    key_f5 = extended_key(keyboard::f5),
    key_f6 = extended_key(keyboard::f6),
    key_f7 = extended_key(keyboard::f7),
    key_f8 = extended_key(keyboard::f8),
    key_f9 = extended_key(keyboard::f9),
    key_f10 = extended_key(keyboard::f10),
    key_home = extended_key(keyboard::home),
    key_up = extended_key(keyboard::up),
    key_page_up = extended_key(keyboard::page_up),
    key_left = extended_key(keyboard::left),
    key_right = extended_key(keyboard::right),
    key_end = extended_key(keyboard::end),
    key_down = extended_key(keyboard::down),
    key_page_down = extended_key(keyboard::page_down),
    key_shift_f1 = extended_key(keyboard::shift_f1),
    key_shift_f2 = extended_key(keyboard::shift_f2),
    key_shift_f3 = extended_key(keyboard::shift_f3),
    key_shift_f4 = extended_key(keyboard::shift_f4),
    key_shift_f5 = extended_key(keyboard::shift_f5),
    key_shift_f6 = extended_key(keyboard::shift_f6),
    key_shift_f7 = extended_key(keyboard::shift_f7),
    key_shift_f8 = extended_key(keyboard::shift_f8),
    key_shift_f9 = extended_key(keyboard::shift_f9),
    key_shift_f10 = extended_key(keyboard::shift_f10),
    key_ctrl_end = extended_key(keyboard::ctrl_end),
    key_ctrl_home = extended_key(keyboard::ctrl_home),
    key_loop_esc = 256,  // Esc as the key loop dispatches it
};

static_assert(key_f1 == 259 && key_shift_f1 == 284 && key_ctrl_home == 319);

}  // namespace dos
