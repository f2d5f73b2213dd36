// The input stream after curses: control strings and unknown sequences pass unseen, pasted text
// is told from typed keys, and an Esc never takes the key that came with it.
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal::KeyEvent;

constexpr char pause_mark = '\x01';  // in a fed text: nothing more came for a while

// The events of a text fed byte by byte, with a pause at each pause mark and at the end; typed
// keys as their characters, pasted ones after a '+', an interrupt as '!'.
std::string decoded(const std::string& bytes, bool utf8 = true) {
    terminal::InputDecoder decoder;
    decoder.utf8 = utf8;
    for (char c : bytes) {
        if (c == pause_mark) {
            terminal::feed_pause(decoder);
        } else {
            terminal::feed_byte(decoder, static_cast<uint8_t>(c));
        }
    }
    terminal::feed_pause(decoder);
    std::string shown;
    KeyEvent event;
    while (terminal::take_event(decoder, event)) {
        if (event.kind == KeyEvent::Kind::interrupt) {
            shown += '!';
            continue;
        }
        if (event.kind == KeyEvent::Kind::pasted) shown += '+';
        shown += static_cast<char>(event.key.character);
    }
    return shown;
}

struct StreamCase {
    const char* name;
    std::string bytes;
    std::string events;
};

const StreamCase stream_cases[] = {
    {"plain keys", "ab Q", "ab Q"},
    {"an OSC colour reply ended by ST", "\033]11;rgb:ffff/bbbb/0000\033\\z", "z"},
    {"an OSC ended by BEL", "\033]0;title rb\007z", "z"},
    {"a DCS reply", "\033P1$r0;1m\033\\z", "z"},
    {"an APC reply", "\033_Gi=1;OK\033\\z", "z"},
    {"a PM string", "\033^private rb\033\\z", "z"},
    {"an SOS string", "\033Xstart of string\033\\z", "z"},
    {"a string cancelled by CAN", "\033]11;rb\030z", "z"},
    {"a string cut by a new sequence", "\033]11;rb\033[12;40Rz", "z"},
    {"a device attributes reply",
     "\033[?64;1;2c"
     "z",
     "z"},
    {"a cursor position report", "\033[12;40Rz", "z"},
    {"an unknown SS3 key", "\033Oqz", "z"},
    {"a very long CSI", "\033[" + std::string(200, '1') + "~z", "z"},
    {"an Alt key", "\033xz", "z"},
    {"a lone Esc", "\033", "\033"},
    {"Esc Esc", "\033\033", "\033\033"},
    {"Esc before a key",
     "\033"
     "\001"
     "z",
     "\033z"},
    {"a paste", "\033[200~hello quit\033[201~z",
     "+h+e+l+l+o+ +q+u+i+t"
     "z"},
    {"line ends, tabs and Esc in a paste", "\033[200~a\r\nb\tc\033d\033[201~", "+a+b+c"},
    {"a sequence in a paste", "\033[200~a\033[1;5Db\033[201~", "+a+b"},
    {"Ctrl-C in a paste", "\033[200~a\003b\033[201~", "+a+b"},
    {"UTF-8 in a paste", "\033[200~\xc3\xa9\033[201~", "+\x82"},
    {"Ctrl-C", "a\003b", "a!b"},
    {"Ctrl-C inside a control string", "\033]11;\003z", "!z"},
    {"Ctrl-Z", "\032", "\032"},
    {"a character broken by a pause",
     "\xc3"
     "\001"
     "\xa9z",
     "z"},
    {"a character broken by a byte", "\xc3z", "z"},
};

TEST(InputDecoder, PassesOverWhatNoKeyMeansAndMarksPastedText) {
    for (const StreamCase& c : stream_cases) {
        EXPECT_EQ(decoded(c.bytes), c.events) << c.name;
    }
}

TEST(InputDecoder, EightBitControlsWhereBytesAreNotUtf8) {
    EXPECT_EQ(decoded("\x9d"
                      "11;rgb:0/0/0\x9cz",
                      false),
              "z");
    EXPECT_EQ(decoded("\x9b"
                      "12;40Rz",
                      false),
              "z");
    EXPECT_EQ(decoded("\x9b"
                      "200~ab\033[201~z",
                      false),
              "+a+bz");
}

TEST(InputDecoder, AKeyThatCameWithAnEscIsKept) {
    terminal::InputDecoder decoder;
    terminal::feed_byte(decoder, 0x1B);
    terminal::feed_key(decoder, keyboard::extended(keyboard::up));
    KeyEvent first, second, none;
    ASSERT_TRUE(terminal::take_event(decoder, first));
    ASSERT_TRUE(terminal::take_event(decoder, second));
    EXPECT_FALSE(terminal::take_event(decoder, none));
    EXPECT_EQ(first.key.character, 0x1B);
    EXPECT_EQ(second.key.character, 0);
    EXPECT_EQ(second.key.scan, keyboard::up);
}

// A control string or paste whose end never comes does not hold the keyboard for ever: after a
// pause the decoder is between keys again.
TEST(InputDecoder, UnfinishedStringsAndPastesEndAfterAPause) {
    for (const char* start : {"\033]11;rgb", "\033P1$r", "\033[200~abc", "\033[", "\033O"}) {
        terminal::InputDecoder decoder;
        for (const char* c = start; *c; ++c) terminal::feed_byte(decoder, static_cast<uint8_t>(*c));
        EXPECT_GE(terminal::pause_wait_ms(decoder), 0) << start;
        terminal::feed_pause(decoder);
        EXPECT_EQ(terminal::pause_wait_ms(decoder), -1) << start;
    }
}

}  // namespace
