#pragma once
// What a key press on a host terminal means to DOS console input: the tables from the keys a
// terminal describes (by terminfo capability name) or sends (xterm-style sequences) to PC keys,
// and the meaning of an ordinary character key.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/keyboard/keyboard.h"

namespace keyboard {

// A key named by its terminfo capability; the terminal's entry gives the bytes it sends.
struct CapabilityKey {
    const char* capability;
    PcKey key;
};

// A key by the bytes that common terminals send for it, whatever the terminal's entry holds.
struct SequenceKey {
    const char* sequence;
    PcKey key;
};

// Which of a terminal's function keys Shift-F1 to Shift-F10 are.
enum class ShiftedKeys {
    f13_to_f22,  // xterm's numbering: F13 to F24 are F1 to F12 with Shift
    f11_to_f20,  // a VT220's numbering: F11 to F20 are keys of their own, sent for Shift-F1 to F10
};

// The numbering of the entry whose F13 (capability kf13) is the given sequence. An F13 that is
// the VT220's own F13 key, CSI 25 ~, marks a VT220-style entry, as the rxvt family, the Linux
// console and PuTTY have; any other F13, or none, marks xterm's numbering.
ShiftedKeys shifted_keys_of(std::string_view f13_sequence);

// The capability keys of a terminal whose entry numbers the shifted function keys so.
std::vector<CapabilityKey> capability_keys(ShiftedKeys shifted);

// The sequences that common terminals send for the PC keys, for entries that lack some of them:
// xterm's modified keys in their forms old and new, rxvt's Ctrl-Home and Ctrl-End, the cursor
// keys of both cursor-key modes.
std::span<const SequenceKey> sent_sequences();

// The PC key for a character the terminal delivers: ASCII as it is (DEL and ^H are Backspace,
// line feed is Enter), other characters as their code page 437 byte; nothing for a character
// that has no PC key.
std::optional<PcKey> character_key(char32_t code_point);

// The number of bytes of the UTF-8 character that starts with lead: 1 to 4, or 0 for a byte
// that starts none.
int utf8_length(uint8_t lead);

// Whether the byte continues a UTF-8 character.
bool utf8_continuation(uint8_t byte);

// The code point of one whole UTF-8 character; nothing when the bytes are ill-formed (overlong,
// a surrogate, beyond U+10FFFF, or not one character).
std::optional<char32_t> utf8_code_point(std::string_view bytes);

}  // namespace keyboard
