// Keys as each kind of terminal sends them, written into a pseudo-terminal and read back through
// the curses screen the front uses.
#include "platform/terminal/key_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/terminal/curses_screen.h"
#include "unit/platform/terminal/pseudo_terminal.h"

namespace {

using keyboard::PcKey;
using Kind = terminal::TerminalInput::Kind;

enum class Terminals { all, not_console, console_only };

// A key by its terminfo capability (the sequence is the terminal's own) or by literal bytes.
struct KeyCase {
    const char* capability;  // null for a literal
    const char* bytes;
    PcKey expected;
    Terminals where = Terminals::all;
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
    {"kf13", nullptr, ext(0x54), Terminals::not_console},
    {"kf16", nullptr, ext(0x57), Terminals::not_console},
    {"kf17", nullptr, ext(0x58), Terminals::not_console},
    {"kf22", nullptr, ext(0x5D), Terminals::not_console},
    {"kf11", nullptr, ext(0x54), Terminals::console_only},
    {"kf12", nullptr, ext(0x55), Terminals::console_only},
    {"kf15", nullptr, ext(0x58), Terminals::console_only},
    {"kf20", nullptr, ext(0x5D), Terminals::console_only},
    {"kf11", nullptr, passed_over, Terminals::not_console},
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
    {nullptr, "\033[1;5H", ext(0x77)},
    {nullptr, "\033[1;5F", ext(0x75)},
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
    {nullptr, "\033[1;5D", passed_over},  // Ctrl-Left
    {nullptr, "\033x", passed_over},      // Alt-X
};

constexpr char sentinel = 'z';

class KeyInput : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        previous_locale = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        pty = pseudo_terminal::open_pty(25, 80);
        ASSERT_GE(pty.master, 0);
        in = fdopen(dup(pty.slave), "r");
        out = fdopen(dup(pty.slave), "w");
        ASSERT_TRUE(terminal::start_screen(curses, in, out, GetParam(), true));
        linux_console = std::string(GetParam()) == "linux";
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

    bool applies(Terminals where) const {
        if (where == Terminals::not_console) return !linux_console;
        if (where == Terminals::console_only) return linux_console;
        return true;
    }

    std::string previous_locale;
    pseudo_terminal::Pty pty;
    FILE* in = nullptr;
    FILE* out = nullptr;
    terminal::CursesScreen curses;
    bool linux_console = false;
};

TEST_P(KeyInput, DeliversPcKeys) {
    int decoded = 0;
    for (const KeyCase& c : key_cases) {
        if (!applies(c.where)) continue;
        std::string bytes = c.capability ? terminal::terminal_string(c.capability) : c.bytes;
        if (bytes.empty()) continue;  // this terminal has no such key
        SCOPED_TRACE(c.capability ? c.capability : c.bytes);
        terminal::TerminalInput input = press(bytes + sentinel);
        if (c.expected.character == 0 && c.expected.scan == 0) {
            ASSERT_EQ(input.kind, Kind::key);
            EXPECT_EQ(input.key.character, sentinel) << "the key was not passed over";
            continue;
        }
        ASSERT_EQ(input.kind, Kind::key);
        EXPECT_EQ(input.key.character, c.expected.character);
        EXPECT_EQ(input.key.scan, c.expected.scan);
        terminal::TerminalInput next = terminal::read_input(curses);
        EXPECT_EQ(next.key.character, sentinel) << "the key left input behind";
        ++decoded;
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

TEST_P(KeyInput, ControlCInterrupts) {
    EXPECT_EQ(press("\x03").kind, Kind::interrupt);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyInput,
                         testing::Values("xterm", "xterm-256color", "tmux-256color",
                                         "screen-256color", "linux"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
