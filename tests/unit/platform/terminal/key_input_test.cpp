// Keys as each kind of terminal sends them, written into a pseudo-terminal and read back through
// the curses screen the front uses, over the terminal's own terminfo entry.
#include "platform/terminal/key_input.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/curses_screen.h"
#include "unit/platform/terminal/pseudo_terminal.h"
#include "unit/platform/terminal/sent_keys.h"

namespace sent_keys {

// A terminal shows in the test's name and messages by its TERM value.
void PrintTo(const Terminal& terminal, std::ostream* out) {
    *out << terminal.name;
}

}  // namespace sent_keys

namespace {

using keyboard::PcKey;
using Kind = terminal::TerminalInput::Kind;

// A key by its terminfo capability (the sequence is the terminal's own) or by literal bytes.
struct KeyCase {
    const char* capability;  // null for a literal
    const char* bytes;
    PcKey expected;
};

constexpr PcKey ext(uint8_t scan) {
    return PcKey{0, scan};
}
constexpr PcKey chr(uint8_t code) {
    return PcKey{code, 0};
}
constexpr PcKey passed_over{0, 0};  // the key is ignored: the next key comes through

const KeyCase key_cases[] = {
    {"kf1", nullptr, ext(0x3B)},
    {"kf2", nullptr, ext(0x3C)},
    {"kf3", nullptr, ext(0x3D)},
    {"kf4", nullptr, ext(0x3E)},
    {"kf5", nullptr, ext(0x3F)},
    {"kf6", nullptr, ext(0x40)},
    {"kf7", nullptr, ext(0x41)},
    {"kf8", nullptr, ext(0x42)},
    {"kf9", nullptr, ext(0x43)},
    {"kf10", nullptr, ext(0x44)},
    {"khome", nullptr, ext(0x47)},
    {"kcuu1", nullptr, ext(0x48)},
    {"kpp", nullptr, ext(0x49)},
    {"kcub1", nullptr, ext(0x4B)},
    {"kcuf1", nullptr, ext(0x4D)},
    {"kend", nullptr, ext(0x4F)},
    {"kcud1", nullptr, ext(0x50)},
    {"knp", nullptr, ext(0x51)},
    {"kcbt", nullptr, ext(0x0F)},
    {"kHOM5", nullptr, ext(0x77)},
    {"kEND5", nullptr, ext(0x75)},
    {"kbs", nullptr, chr(8)},
    {"kent", nullptr, chr(13)},
    {nullptr, "\033[1;2P", ext(0x54)},
    {nullptr, "\033[1;2Q", ext(0x55)},
    {nullptr, "\033[1;2R", ext(0x56)},
    {nullptr, "\033[1;2S", ext(0x57)},
    {nullptr, "\033[15;2~", ext(0x58)},
    {nullptr, "\033[17;2~", ext(0x59)},
    {nullptr, "\033[18;2~", ext(0x5A)},
    {nullptr, "\033[19;2~", ext(0x5B)},
    {nullptr, "\033[20;2~", ext(0x5C)},
    {nullptr, "\033[21;2~", ext(0x5D)},
    {nullptr, "\033O2P", ext(0x54)},
    {nullptr, "\033O2S", ext(0x57)},
    {nullptr, "\033[11;2~", ext(0x54)},
    {nullptr, "\033[14;2~", ext(0x57)},
    {nullptr, "\033[1;5H", ext(0x77)},
    {nullptr, "\033[1;5F", ext(0x75)},
    {nullptr, "\033[7^", ext(0x77)},
    {nullptr, "\033[8^", ext(0x75)},
    {nullptr, "\033[Z", ext(0x0F)},
    {nullptr, "\033[A", ext(0x48)},
    {nullptr, "\033OB", ext(0x50)},
    {nullptr, "\033[H", ext(0x47)},
    {nullptr, "\033[4~", ext(0x4F)},
    {nullptr, "a", chr('a')},
    {nullptr, "Q", chr('Q')},
    {nullptr, "\r", chr(13)},
    {nullptr, "\t", chr(9)},
    {nullptr, "\x7f", chr(8)},
    {nullptr, "\x08", chr(8)},
    {nullptr, "\x01", chr(1)},
    {nullptr, "\xc3\xa9", chr(0x82)},        // é
    {nullptr, "\xe2\x96\x88", chr(0xDB)},    // █
    {nullptr, "\xe2\x82\xac", passed_over},  // €
    {nullptr, "\xc3", passed_over},          // a broken character, the next key intact
    {nullptr, "\xff", passed_over},
    {nullptr, "\033[1;3A", passed_over},  // Alt-Up
    {nullptr, "\033[99~", passed_over},
    {nullptr, "\033[1;5D", passed_over},                         // Ctrl-Left
    {nullptr, "\033x", passed_over},                             // Alt-X
    {nullptr, "\033]11;rgb:1111/bbbb/3333\033\\", passed_over},  // a colour reply
    {nullptr, "\033P1$r0m\033\\", passed_over},
    {nullptr, "\033[?64;1;2c", passed_over},
    {"kspd", nullptr, chr(0x1A)},  // the Linux console's Ctrl-Z, a key no table holds
    {nullptr, "\x1a", chr(0x1A)},
};

// A key by the name a user knows it by, the bytes the terminal sends for it, and its PC key.
struct SentKey {
    std::string name;
    const char* bytes;  // null: the terminal has no such key of its own
    PcKey expected;
};

std::vector<SentKey> sent_keys_of(const sent_keys::KeyBytes& sends) {
    std::vector<SentKey> keys;
    for (int i = 0; i < 10; ++i) {
        std::string number = std::to_string(i + 1);
        keys.push_back({"F" + number, sends.f[i], ext(static_cast<uint8_t>(keyboard::f1 + i))});
        keys.push_back({"Shift-F" + number, sends.shift_f[i],
                        ext(static_cast<uint8_t>(keyboard::shift_f1 + i))});
    }
    keys.push_back({"Home", sends.home, ext(keyboard::home)});
    keys.push_back({"End", sends.end, ext(keyboard::end)});
    keys.push_back({"PgUp", sends.page_up, ext(keyboard::page_up)});
    keys.push_back({"PgDn", sends.page_down, ext(keyboard::page_down)});
    keys.push_back({"Ctrl-Home", sends.ctrl_home, ext(keyboard::ctrl_home)});
    keys.push_back({"Ctrl-End", sends.ctrl_end, ext(keyboard::ctrl_end)});
    keys.push_back({"Shift-Tab", sends.shift_tab, ext(keyboard::shift_tab)});
    keys.push_back({"Up", sends.up, ext(keyboard::up)});
    keys.push_back({"Down", sends.down, ext(keyboard::down)});
    keys.push_back({"Left", sends.left, ext(keyboard::left)});
    keys.push_back({"Right", sends.right, ext(keyboard::right)});
    // F11 has no PC meaning, unless the terminal sends it for Shift-F1 as well.
    if (std::string(sends.f11) != sends.shift_f[0]) keys.push_back({"F11", sends.f11, passed_over});
    return keys;
}

constexpr char sentinel = 'z';
constexpr char control_c = '\x03';

class KeyInput : public testing::TestWithParam<sent_keys::Terminal> {
  protected:
    void SetUp() override {
        previous_locale = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        pty = pseudo_terminal::open_pty(25, 80);
        ASSERT_GE(pty.master, 0);
        in = fdopen(dup(pty.slave), "r");
        out = fdopen(dup(pty.slave), "w");
        ::screen* opened = terminal::open_screen(in, out, GetParam().name);
        if (opened == nullptr) {
            GTEST_SKIP() << "this machine has no terminfo entry " << GetParam().name;
        }
        terminal::start_screen(curses, opened, in, out, true);
    }

    void TearDown() override {
        terminal::end_screen(curses);
        if (in) std::fclose(in);
        if (out) std::fclose(out);
        pseudo_terminal::close_pty(pty);
        std::setlocale(LC_CTYPE, previous_locale.c_str());
    }

    terminal::TerminalInput press(const std::string& bytes) {
        pseudo_terminal::drain(pty.master);
        pseudo_terminal::write_all(pty.master, bytes);
        return terminal::read_input(curses);
    }

    // Presses the key, another key and Ctrl-C, and tells what came before the Ctrl-C: the key's
    // PC key and then the other key, or the other key alone where the key is passed over.
    void expect_key(const std::string& bytes, PcKey expected) {
        pseudo_terminal::drain(pty.master);
        pseudo_terminal::write_all(pty.master, bytes + sentinel + control_c);
        std::string got;
        for (int reads = 0; reads < 4; ++reads) {
            terminal::TerminalInput input = terminal::read_input(curses);
            if (input.kind == Kind::interrupt) break;
            got += describe(input) + " ";
        }
        std::string wanted = expected.character == 0 && expected.scan == 0
                                 ? ""
                                 : describe({Kind::key, expected}) + " ";
        EXPECT_EQ(got, wanted + describe({Kind::key, chr(sentinel)}) + " ");
    }

    static std::string describe(const terminal::TerminalInput& input) {
        if (input.kind != Kind::key) return "not a key";
        if (input.key.character == sentinel) return "the next key";
        return std::to_string(input.key.character) + "/" + std::to_string(input.key.scan);
    }

    std::string previous_locale;
    pseudo_terminal::Pty pty;
    FILE* in = nullptr;
    FILE* out = nullptr;
    terminal::CursesScreen curses;
};

TEST_P(KeyInput, EveryKeyTheTerminalSendsGivesItsPcKey) {
    for (const SentKey& key : sent_keys_of(*GetParam().sends)) {
        if (key.bytes == nullptr) continue;
        SCOPED_TRACE(key.name + " " + testing::PrintToString(std::string(key.bytes)));
        expect_key(key.bytes, key.expected);
    }
}

TEST_P(KeyInput, DeliversPcKeys) {
    int decoded = 0;
    for (const KeyCase& c : key_cases) {
        std::string bytes = c.capability ? terminal::terminal_string(c.capability) : c.bytes;
        if (bytes.empty()) continue;  // this terminal has no such key
        SCOPED_TRACE(c.capability ? c.capability : c.bytes);
        expect_key(bytes, c.expected);
        if (c.expected.character != 0 || c.expected.scan != 0) ++decoded;
    }
    EXPECT_GE(decoded, 45);
}

// A lone Esc comes through before the next key arrives; were Esc held back for longer, the two
// would be read together as an Alt key and passed over.
TEST_P(KeyInput, LoneEscapeComesThroughBeforeTheNextKey) {
    pseudo_terminal::write_all(pty.master, "\033");
    std::thread later([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pseudo_terminal::write_all(pty.master, std::string(1, sentinel));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pseudo_terminal::write_all(pty.master, "y");
    });
    terminal::TerminalInput first = terminal::read_input(curses);
    terminal::TerminalInput second = terminal::read_input(curses);
    later.join();
    EXPECT_EQ(first.key.character, 27);
    EXPECT_EQ(second.key.character, sentinel);
}

bool is_pc_key(PcKey key) {
    constexpr uint8_t scans[] = {0x0F, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44,
                                 0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x54, 0x55, 0x56,
                                 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x75, 0x77};
    if (key.character != 0) return key.scan == 0 && key.character != 3;
    return std::find(std::begin(scans), std::end(scans), key.scan) != std::end(scans);
}

// Random runs of escape sequence pieces, ASCII and UTF-8 give only PC keys, and the decoder is
// still reading when they are over.
TEST_P(KeyInput, ArbitraryInputGivesOnlyPcKeys) {
    const std::string pieces[] = {
        "\033", "[", "O", "1", "2",  "5",    ";",        "~",        "A",    "P",  "H",
        "F",    "Z", "a", " ", "\r", "\x7f", "\xc3\xa9", "\xe2\x82", "\xff", "\t", "\x1b\x1b"};
    std::mt19937 random(20240601);
    std::string input;
    while (input.size() < 20000) input += pieces[random() % std::size(pieces)];
    std::atomic<bool> interrupted = false;
    std::thread writer([&] {
        for (std::size_t at = 0; at < input.size(); at += 512) {
            pseudo_terminal::write_all(pty.master, input.substr(at, 512));
            pseudo_terminal::drain(pty.master);
        }
        // Ctrl-C ends the reading; the first may complete a broken character and be lost.
        for (int tries = 0; tries < 50 && !interrupted; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pseudo_terminal::write_all(pty.master, "\x03");
        }
    });
    int keys = 0;
    for (;;) {
        terminal::TerminalInput got = terminal::read_input(curses);
        if (got.kind != Kind::key) {
            EXPECT_EQ(got.kind, Kind::interrupt);
            interrupted = true;
            break;
        }
        EXPECT_TRUE(is_pc_key(got.key)) << int{got.key.character} << " " << int{got.key.scan};
        ++keys;
    }
    writer.join();
    EXPECT_GT(keys, 1000);
}

TEST_P(KeyInput, AnEscThatCameWithAWholeKeyKeepsTheKey) {
    terminal::TerminalInput first = press(std::string("\033\033[A") + sentinel);
    terminal::TerminalInput second = terminal::read_input(curses);
    terminal::TerminalInput third = terminal::read_input(curses);
    EXPECT_EQ(first.key.character, 27);
    EXPECT_EQ(second.key.character, 0);
    EXPECT_EQ(second.key.scan, 0x48);
    EXPECT_EQ(third.key.character, sentinel);
}

TEST_P(KeyInput, PastedTextComesMarkedAsPasted) {
    terminal::TerminalInput input = press(std::string("\033[200~hi q\033[201~") + sentinel);
    std::string pasted;
    while (input.kind == Kind::pasted) {
        pasted += static_cast<char>(input.key.character);
        input = terminal::read_input(curses);
    }
    EXPECT_EQ(pasted, "hi q");
    EXPECT_EQ(input.kind, Kind::key);
    EXPECT_EQ(input.key.character, sentinel);
}

TEST_P(KeyInput, ControlCInterrupts) {
    EXPECT_EQ(press("\x03").kind, Kind::interrupt);
}

// A line set to strip the eighth bit (or to seven-bit characters) would break every UTF-8 key.
TEST(KeyInputOnASevenBitLine, KeepsTheEighthBit) {
    std::string previous_locale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    pseudo_terminal::Pty pty = pseudo_terminal::open_pty(25, 80);
    ASSERT_GE(pty.master, 0);
    termios modes{};
    ASSERT_EQ(tcgetattr(pty.slave, &modes), 0);
    modes.c_iflag |= ISTRIP;
    modes.c_cflag = (modes.c_cflag & ~CSIZE) | CS7;
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &modes), 0);
    FILE* in = fdopen(dup(pty.slave), "r");
    FILE* out = fdopen(dup(pty.slave), "w");
    terminal::CursesScreen curses;
    ::screen* opened = terminal::open_screen(in, out, "vt100");
    ASSERT_NE(opened, nullptr);
    terminal::start_screen(curses, opened, in, out, true);
    pseudo_terminal::write_all(pty.master, "\xc3\xa9");
    terminal::TerminalInput input = terminal::read_input(curses);
    EXPECT_EQ(input.kind, Kind::key);
    EXPECT_EQ(input.key.character, 0x82);  // é
    terminal::end_screen(curses);
    std::fclose(in);
    std::fclose(out);
    pseudo_terminal::close_pty(pty);
    std::setlocale(LC_CTYPE, previous_locale.c_str());
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyInput, testing::ValuesIn(sent_keys::terminals()),
                         [](const testing::TestParamInfo<sent_keys::Terminal>& terminal) {
                             std::string name = terminal.param.name;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
