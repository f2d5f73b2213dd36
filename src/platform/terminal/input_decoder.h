#pragma once
// The terminal's input stream after curses has turned the sequences of known keys into key
// codes: what is left are bytes, known keys and pauses (no input for a while). The decoder makes
// PC keys of them and keeps everything else from reaching the program as keys: the rest of an
// escape sequence no key table knows, the control strings a terminal sends as replies (OSC, DCS,
// APC, PM, SOS), and text pasted between the bracketed-paste marks, which it hands on as pasted.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/keyboard/keyboard.h"

namespace terminal {

struct KeyEvent {
    enum class Kind { key, pasted, interrupt };
    Kind kind = Kind::key;
    keyboard::PcKey key{};  // for key and pasted: never a zero character without a scan code
};

enum class InputState {
    ground,          // between keys
    escape,          // after an Esc: a lone key unless more came with it
    sequence,        // inside a control sequence (CSI), up to its final byte
    single_shift,    // after SS3: one byte more
    control_string,  // inside OSC, DCS, APC, PM or SOS, up to its terminator
    string_escape,   // an Esc inside a control string: the terminator, or a new sequence
    paste,           // between the bracketed-paste marks
    paste_escape,    // an Esc inside a paste: the end mark, or pasted noise
    paste_sequence,  // a control sequence inside a paste: the end mark, or not typed
};

struct InputDecoder {
    bool utf8 = true;  // bytes from 80h on form UTF-8 characters; else one character each
    InputState state = InputState::ground;
    std::string character;        // the bytes of a UTF-8 character gathered so far
    std::string sequence;         // parameter and intermediate bytes of a control sequence, or the
                                  // bytes of a paste's end mark read so far
    std::deque<KeyEvent> events;  // decoded, not yet taken
};

// One input byte (not one of a sequence curses has decoded).
void feed_byte(InputDecoder& decoder, uint8_t byte);

// A key curses decoded; has_meaning is false for a key without a PC meaning.
void feed_key(InputDecoder& decoder, keyboard::PcKey key, bool has_meaning = true);

// Nothing more came within pause_wait_ms.
void feed_pause(InputDecoder& decoder);

// How long to wait for more input before feed_pause: 0 for only what has already arrived, -1
// when the decoder is between keys and can wait for ever.
int pause_wait_ms(const InputDecoder& decoder);

// The oldest decoded event, if there is one.
bool take_event(InputDecoder& decoder, KeyEvent& event);

}  // namespace terminal
