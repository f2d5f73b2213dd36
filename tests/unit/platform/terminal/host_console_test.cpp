#include "platform/terminal/host_console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string passed(const std::string& bytes) {
    terminal::HostConsoleFilter filter;
    std::string out;
    for (char c : bytes) {
        if (terminal::pass_to_host(filter, static_cast<uint8_t>(c))) out += c;
    }
    return out;
}

TEST(HostConsole, TextAndLineEndsPass) {
    EXPECT_EQ(passed("Sorry, not enough memory to run.\r\n"),
              "Sorry, not enough memory to run.\r\n");
    EXPECT_EQ(passed("a\tb\bc\a"), "a\tb\bc\a");
}

TEST(HostConsole, EscapeSequencesAndOtherControlsAreKeptOff) {
    // The terminal set-up and reset sequences: keyboard lock, fonts, and two private ones.
    EXPECT_EQ(passed("\x1b&k1\\\x1b*dK\x1b[11m\x1b[2h"), "");
    // An escape takes the rest of its line with it; the next line passes again.
    EXPECT_EQ(passed("x\x1b[10m\x1b[2ly\r\nnext"), "x\r\nnext");
    EXPECT_EQ(passed("a\x01"
                     "b"),
              "ab");
}

}  // namespace
