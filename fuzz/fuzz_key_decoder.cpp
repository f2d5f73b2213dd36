// The terminal input decoder under any byte stream, with pauses and curses keys among the
// bytes: only real PC keys come out, pasted keys are printable, and once the stream has paused
// long enough the printable keys typed next all arrive, in order.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/terminal/input_decoder.h"

namespace {

constexpr uint8_t pause_byte = 0xF8;  // no UTF-8 character starts with these three
constexpr uint8_t known_key_byte = 0xF9;
constexpr uint8_t unknown_key_byte = 0xFA;
constexpr const char* typed_after = "Az09 ~q";

void check_event(const terminal::KeyEvent& event) {
    using Kind = terminal::KeyEvent::Kind;
    if (event.kind == Kind::interrupt) return;
    fuzz::check(event.key.character != 0 || event.key.scan != 0, "a key is a character or a scan");
    fuzz::check(event.key.character == 0 || event.key.scan == 0, "a character key has no scan");
    if (event.kind == Kind::key) fuzz::check(event.key.character != 3, "Ctrl-C is no key");
    if (event.kind == Kind::pasted) {
        fuzz::check(event.key.character >= 0x20 && event.key.character != 0x7F,
                    "pasted keys are printable");
    }
}

void drain(terminal::InputDecoder& decoder) {
    terminal::KeyEvent event;
    while (terminal::take_event(decoder, event)) check_event(event);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    terminal::InputDecoder decoder;
    if (size > 0) decoder.utf8 = (data[0] & 1) == 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == pause_byte) {
            terminal::feed_pause(decoder);
        } else if (data[i] == known_key_byte) {
            terminal::feed_key(decoder, keyboard::extended(keyboard::up));
        } else if (data[i] == unknown_key_byte) {
            terminal::feed_key(decoder, keyboard::PcKey{}, false);
        } else {
            terminal::feed_byte(decoder, data[i]);
        }
        drain(decoder);
    }
    for (int pauses = 0; terminal::pause_wait_ms(decoder) >= 0; ++pauses) {
        fuzz::check(pauses < 4, "a few pauses bring the decoder back between keys");
        terminal::feed_pause(decoder);
        drain(decoder);
    }
    std::string typed = typed_after;
    for (char c : typed) terminal::feed_byte(decoder, static_cast<uint8_t>(c));
    std::string arrived;
    terminal::KeyEvent event;
    while (terminal::take_event(decoder, event)) {
        fuzz::check(event.kind == terminal::KeyEvent::Kind::key, "typed keys arrive as keys");
        arrived += static_cast<char>(event.key.character);
    }
    fuzz::check(arrived == typed, "printable keys are never lost or reordered");
    return 0;
}
