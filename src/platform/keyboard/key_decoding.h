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

// A key by the bytes that xterm and tmux send for it, whatever the terminal's entry holds.
struct SequenceKey {
    const char* sequence;
    PcKey key;
};

// The capability keys of a terminal. On the Linux console Shift-F1 to Shift-F10 arrive as F11
// to F20; elsewhere they are the terminal's F13 to F22.
std::vector<CapabilityKey> capability_keys(bool linux_console);

// The sequences xterm and tmux send for the PC keys, for entries that lack some of them.
std::span<const SequenceKey> xterm_sequences();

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
