#include "platform/terminal/input_decoder.h"

#include <cwchar>
#include <optional>
#include <string_view>

#include "platform/keyboard/key_decoding.h"

namespace terminal {

namespace {

constexpr uint8_t bell = 0x07;
constexpr uint8_t control_c = 0x03;
constexpr uint8_t cancel = 0x18;  // CAN and SUB abort a control string
constexpr uint8_t substitute = 0x1A;
constexpr uint8_t escape = 0x1B;
constexpr uint8_t delete_byte = 0x7F;
constexpr uint8_t c1_single_shift = 0x8F;  // the eight-bit forms, where bytes are not UTF-8
constexpr uint8_t c1_sequence = 0x9B;
constexpr uint8_t c1_terminator = 0x9C;
constexpr std::string_view paste_start = "200~";  // after CSI
constexpr std::string_view paste_end = "201~";    // after CSI

constexpr std::size_t longest_sequence = 16;  // parameter bytes kept; the rest only skipped

constexpr int sequence_wait_ms = 25;
constexpr int string_wait_ms = 1000;  // a terminal sends its reply at once
constexpr int paste_wait_ms = 5000;   // a paste whose end mark never came ends after this

void emit(InputDecoder& d, KeyEvent::Kind kind, keyboard::PcKey key = {}) {
    d.events.push_back(KeyEvent{kind, key});
}

bool starts_control_string(uint8_t byte) {
    return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

bool c1_control_string(uint8_t byte) {
    return byte == 0x9D || byte == 0x90 || byte == 0x9F || byte == 0x9E || byte == 0x98;
}

// The character that one whole character's bytes stand for.
std::optional<char32_t> character_of(const InputDecoder& d, std::string_view bytes) {
    if (d.utf8) return keyboard::utf8_code_point(bytes);
    wint_t wide = btowc(static_cast<unsigned char>(bytes[0]));
    if (wide == WEOF) return std::nullopt;
    return static_cast<char32_t>(wide);
}

// A whole character read as a key, or as pasted text (where only printable characters count).
void emit_character(InputDecoder& d, char32_t code_point, bool pasted) {
    if (pasted && (code_point < 0x20 || code_point == delete_byte)) return;
    std::optional<keyboard::PcKey> key = keyboard::character_key(code_point);
    if (!key) return;
    emit(d, pasted ? KeyEvent::Kind::pasted : KeyEvent::Kind::key, *key);
}

// Gathers the bytes of a character; true when the byte was taken (as part or whole of one).
// A byte that breaks off a character is left for the caller to read afresh.
bool gather_character(InputDecoder& d, uint8_t byte, bool pasted) {
    if (!d.character.empty()) {
        if (!keyboard::utf8_continuation(byte)) {
            d.character.clear();
            return false;
        }
        d.character += static_cast<char>(byte);
    } else if (byte >= 0x80) {
        if (d.utf8 && keyboard::utf8_length(byte) == 0) return true;  // no character starts so
        d.character.assign(1, static_cast<char>(byte));
    } else {
        return false;
    }
    std::size_t length =
        d.utf8
            ? static_cast<std::size_t>(keyboard::utf8_length(static_cast<uint8_t>(d.character[0])))
            : 1;
    if (d.character.size() < length) return true;
    if (std::optional<char32_t> code_point = character_of(d, d.character)) {
        emit_character(d, *code_point, pasted);
    }
    d.character.clear();
    return true;
}

void enter(InputDecoder& d, InputState state) {
    d.state = state;
    d.sequence.clear();
}

void ground_byte(InputDecoder& d, uint8_t byte) {
    if (!d.utf8 && d.character.empty()) {
        if (byte == c1_sequence) return enter(d, InputState::sequence);
        if (byte == c1_single_shift) return enter(d, InputState::single_shift);
        if (c1_control_string(byte)) return enter(d, InputState::control_string);
        if (byte >= 0x80 && byte < 0xA0) return;
    }
    if (gather_character(d, byte, false)) return;
    if (byte == escape) return enter(d, InputState::escape);
    if (byte == control_c) return emit(d, KeyEvent::Kind::interrupt);
    emit_character(d, byte, false);
}

void escape_byte(InputDecoder& d, uint8_t byte) {
    if (byte == '[') return enter(d, InputState::sequence);
    if (byte == 'O') return enter(d, InputState::single_shift);
    if (starts_control_string(byte)) return enter(d, InputState::control_string);
    if (byte == escape) {
        emit(d, KeyEvent::Kind::key, keyboard::character(escape));
        return enter(d, InputState::escape);
    }
    if (byte == control_c) {
        enter(d, InputState::ground);
        return emit(d, KeyEvent::Kind::interrupt);
    }
    // An Alt combination, or an escape sequence of another kind: no PC meaning.
    enter(d, InputState::ground);
    if (byte >= 0x80) gather_character(d, byte, false);
}

// Keeps a parameter or intermediate byte of a control sequence; false for any other byte.
bool sequence_parameter(InputDecoder& d, uint8_t byte) {
    if (byte < 0x20 || byte >= 0x40) return false;
    if (d.sequence.size() < longest_sequence) d.sequence += static_cast<char>(byte);
    return true;
}

void sequence_byte(InputDecoder& d, uint8_t byte) {
    if (sequence_parameter(d, byte)) return;
    if (byte >= 0x40 && byte < 0x7F) {
        bool pasting = d.sequence + static_cast<char>(byte) == paste_start;
        return enter(d, pasting ? InputState::paste : InputState::ground);
    }
    // Not part of a sequence: the sequence is broken off and the byte read afresh.
    enter(d, InputState::ground);
    ground_byte(d, byte);
}

void control_string_byte(InputDecoder& d, uint8_t byte) {
    if (byte == escape) return enter(d, InputState::string_escape);
    if (byte == bell || byte == cancel || byte == substitute) return enter(d, InputState::ground);
    if (!d.utf8 && byte == c1_terminator) return enter(d, InputState::ground);
    if (byte == control_c) {
        enter(d, InputState::ground);
        emit(d, KeyEvent::Kind::interrupt);
    }
}

void string_escape_byte(InputDecoder& d, uint8_t byte) {
    enter(d, InputState::ground);
    if (byte == '\\') return;
    // The string ended without its terminator, and this Esc begins what comes next.
    enter(d, InputState::escape);
    escape_byte(d, byte);
}

void paste_byte(InputDecoder& d, uint8_t byte) {
    if (gather_character(d, byte, true)) return;
    if (byte == escape) return enter(d, InputState::paste_escape);
    emit_character(d, byte, true);
}

void paste_escape_byte(InputDecoder& d, uint8_t byte) {
    if (byte == '[') return enter(d, InputState::paste_sequence);
    // Any other escape inside the pasted text is not typed; a new Esc may start the end mark.
    if (byte != escape) enter(d, InputState::paste);
}

void paste_sequence_byte(InputDecoder& d, uint8_t byte) {
    if (sequence_parameter(d, byte)) return;
    bool ends = d.sequence + static_cast<char>(byte) == paste_end;
    enter(d, ends ? InputState::ground : InputState::paste);
    if (byte == escape) enter(d, InputState::paste_escape);
}

}  // namespace

void feed_byte(InputDecoder& d, uint8_t byte) {
    switch (d.state) {
        case InputState::ground:
            return ground_byte(d, byte);
        case InputState::escape:
            return escape_byte(d, byte);
        case InputState::sequence:
            return sequence_byte(d, byte);
        case InputState::single_shift:
            enter(d, InputState::ground);
            if (byte < 0x20 || byte >= 0x7F) ground_byte(d, byte);
            return;
        case InputState::control_string:
            return control_string_byte(d, byte);
        case InputState::string_escape:
            return string_escape_byte(d, byte);
        case InputState::paste:
            return paste_byte(d, byte);
        case InputState::paste_escape:
            return paste_escape_byte(d, byte);
        case InputState::paste_sequence:
            return paste_sequence_byte(d, byte);
    }
}

void feed_key(InputDecoder& d, keyboard::PcKey key, bool has_meaning) {
    d.character.clear();
    switch (d.state) {
        case InputState::paste:
        case InputState::paste_escape:
        case InputState::paste_sequence:
            enter(d, InputState::paste);  // keys inside a paste are not typed
            return;
        case InputState::escape:
            emit(d, KeyEvent::Kind::key, keyboard::character(escape));
            break;
        default:
            break;
    }
    enter(d, InputState::ground);
    if (has_meaning) emit(d, KeyEvent::Kind::key, key);
}

void feed_pause(InputDecoder& d) {
    bool broken_character = !d.character.empty();
    d.character.clear();  // a character broken off by the pause is dropped
    switch (d.state) {
        case InputState::ground:
            return;
        case InputState::escape:
            emit(d, KeyEvent::Kind::key, keyboard::character(escape));
            return enter(d, InputState::ground);
        case InputState::paste:
            // Only a long pause ends a paste whose end mark never came.
            if (!broken_character) enter(d, InputState::ground);
            return;
        case InputState::paste_escape:
        case InputState::paste_sequence:
            return enter(d, InputState::paste);
        default:
            return enter(d, InputState::ground);
    }
}

int pause_wait_ms(const InputDecoder& d) {
    switch (d.state) {
        case InputState::ground:
            return d.character.empty() ? -1 : sequence_wait_ms;
        case InputState::escape:
            return 0;
        case InputState::control_string:
            return string_wait_ms;
        case InputState::paste:
            return d.character.empty() ? paste_wait_ms : sequence_wait_ms;
        default:
            return sequence_wait_ms;
    }
}

bool take_event(InputDecoder& d, KeyEvent& event) {
    if (d.events.empty()) return false;
    event = d.events.front();
    d.events.pop_front();
    return true;
}

}  // namespace terminal
