#include "platform/terminal/glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace {

struct GlyphCase {
    uint8_t byte;
    char32_t unicode;
    char ascii;
};

constexpr GlyphCase glyph_cases[] = {
    {0x00, U' ', ' '}, {0x01, U'☺', 'o'}, {0x10, U'►', '>'}, {0x18, U'↑', '^'},
    {0x41, U'A', 'A'}, {0x7F, U'⌂', '^'}, {0x82, U'é', 'e'}, {0xB3, U'│', '|'},
    {0xC4, U'─', '-'}, {0xC9, U'╔', '+'}, {0xCD, U'═', '='}, {0xDB, U'█', '#'},
    {0xDD, U'▌', '|'}, {0xDE, U'▐', '|'}, {0xE1, U'ß', 'B'}, {0xFF, 0x00A0, ' '},
};

TEST(Glyph, ShowsTheCodePage437GlyphOrItsAsciiStandIn) {
    for (const GlyphCase& c : glyph_cases) {
        EXPECT_EQ(terminal::glyph(c.byte, true), c.unicode) << std::hex << int{c.byte};
        EXPECT_EQ(terminal::glyph(c.byte, false), static_cast<char32_t>(c.ascii))
            << std::hex << int{c.byte};
    }
}

TEST(Glyph, StandInsArePrintableAscii) {
    for (int byte = 0; byte < 256; ++byte) {
        char32_t stand_in = terminal::glyph(static_cast<uint8_t>(byte), false);
        // The upper bound leaves out 0x7F, a control; a blank is allowed, as bytes 0x00 and 0xFF
        // need it.
        EXPECT_TRUE(stand_in >= 0x20 && stand_in < 0x7F) << std::hex << byte;
    }
}

// A glyph two columns wide, or one the terminal cannot print, would shift the rest of its row.
TEST(Glyph, EveryGlyphTakesOneColumn) {
    // Copied into a string because a later setlocale call may overwrite the returned text.
    std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // wcwidth depends on LC_CTYPE; without a UTF-8 locale it could report the line-drawing glyphs
    // as unprintable.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int byte = 0; byte < 256; ++byte) {
        char32_t code = terminal::glyph(static_cast<uint8_t>(byte), true);
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(code)), 1) << std::hex << byte;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(AppendGlyph, EncodesUtf8) {
    const uint8_t bytes[] = {0x41, 0x82, 0xDB};
    std::string text;
    for (uint8_t byte : bytes) terminal::append_glyph(text, byte, true);
    EXPECT_EQ(text, "Aé█");
    // append_glyph adds to what is there, so the first result must go before the second run.
    text.clear();
    for (uint8_t byte : bytes) terminal::append_glyph(text, byte, false);
    EXPECT_EQ(text, "Ae#");
}

}  // namespace
