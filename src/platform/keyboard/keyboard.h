#pragma once
// DOS console input: a key press is its character code, or a zero byte followed by the PC scan
// code of an extended key. The keyboard holds the scan code that waits behind a zero.
#include <cstdint>
#include <optional>

namespace keyboard {

// One key press as the PC delivers it: character 0 means an extended key named by scan.
struct PcKey {
    uint8_t character = 0;
    uint8_t scan = 0;
};

// PC scan codes of the extended keys the program reads.
enum Scan : uint8_t {
    shift_tab = 0x0F,
    f1 = 0x3B,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    home = 0x47,
    up = 0x48,
    page_up = 0x49,
    left = 0x4B,
    right = 0x4D,
    end = 0x4F,
    down = 0x50,
    page_down = 0x51,
    shift_f1 = 0x54,
    shift_f2,
    shift_f3,
    shift_f4,
    shift_f5,
    shift_f6,
    shift_f7,
    shift_f8,
    shift_f9,
    shift_f10,
    ctrl_end = 0x75,
    ctrl_home = 0x77,
};

struct Keyboard {
    std::optional<uint8_t> pending_scan;  // the byte that DOS delivers after a zero
};

inline PcKey extended(uint8_t scan) {
    return PcKey{0, scan};
}
inline PcKey character(uint8_t code) {
    return PcKey{code, 0};
}

}  // namespace keyboard
