/*
 * Checks the steps between what a terminal sends and the PC's key codes: Unicode characters to
 * character codes, code page 437 bytes to glyphs and back, and UTF-8 bytes to code points. It also
 * checks that a terminal's F13 string decides how shifted function keys are numbered, and that
 * this numbering picks the capability names looked up for them. Most tests walk a table of cases.
 */
#include "platform/keyboard/key_decoding.h"

#include <gtest/gtest.h>

#include "platform/keyboard/code_page_437.h"

namespace {

struct CharacterCase {
    char32_t typed;
    int character;  // the PC character code, or -1 when the key is passed over
};

// Several inputs share one key: 0x0D and 0x0A both give 13, 0x7F and 0x08 both give 8. The euro
// sign and the Cyrillic letter have no code page 437 byte, so they give no key, and neither does
// 0x00.
constexpr CharacterCase character_cases[] = {
    {U'a', 'a'},  {U'Q', 'Q'},  {U' ', ' '},  {U'~', '~'},  {0x0D, 13},   {0x0A, 13},
    {0x7F, 8},    {0x08, 8},    {0x09, 9},    {0x1B, 27},   {0x01, 1},    {0x1A, 26},
    {U'é', 0x82}, {U'Ç', 0x80}, {U'ñ', 0xA4}, {U'ß', 0xE1}, {U'£', 0x9C}, {0x00A0, 0xFF},
    {U'█', 0xDB}, {U'€', -1},   {U'ж', -1},   {0x00, -1},
};

TEST(CharacterKey, GivesTheCharacterCodeDosDelivers) {
    for (const CharacterCase& c : character_cases) {
        std::optional<keyboard::PcKey> key = keyboard::character_key(c.typed);
        if (c.character < 0) {
            EXPECT_FALSE(key.has_value()) << "U+" << std::hex << static_cast<int>(c.typed);
            continue;
        }
        ASSERT_TRUE(key.has_value()) << "U+" << std::hex << static_cast<int>(c.typed);
        EXPECT_EQ(key->character, c.character) << "U+" << std::hex << static_cast<int>(c.typed);
        // A key known by its character carries scan code 0; keys without a character are told
        // apart by their scan code.
        EXPECT_EQ(key->scan, 0);
    }
}

TEST(CodePage437, EveryUpperByteHasItsOwnGlyph) {
    // The counter is an int because a uint8_t would wrap from 0xFF to 0 and the loop would not
    // end. Going to the glyph and back also proves the glyphs distinct: of two bytes sharing one,
    // at least one would come back wrong.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char32_t glyph = keyboard::unicode_of(static_cast<uint8_t>(byte));
        EXPECT_EQ(keyboard::byte_of(glyph), byte) << std::hex << byte;
    }
}

TEST(CodePage437, GlyphsAreWrittenInUtf8) {
    std::string text;
    // 0x10 and 0x7F are controls in ASCII but come out as the glyphs ► and ⌂; 0xFF is the no-break
    // space.
    const uint8_t bytes[] = {0x41, 0x10, 0x82, 0xDB, 0x7F, 0xFF};
    for (uint8_t byte : bytes) keyboard::append_utf8(text, byte);
    EXPECT_EQ(text, "A►é█⌂\u00A0");
}

struct Utf8Case {
    const char* bytes;
    char32_t code_point;  // 0: ill-formed
};

// "\xc3\xa9" decodes as (0x03 << 6) | 0x29 = 0xE9. The ill-formed ones are, in order, two overlong
// forms of '/', the surrogate 0xD800, 0x110000 just past the last code point, a cut sequence, a
// wrong second byte, a lone continuation byte and a byte UTF-8 does not use.
constexpr Utf8Case utf8_cases[] = {
    {"A", U'A'},
    {"\xc3\xa9", U'é'},
    {"\xe2\x96\x88", U'█'},
    {"\xf0\x9f\x98\x80", 0x1F600},
    {"\xc0\xaf", 0},
    {"\xe0\x80\xaf", 0},
    {"\xed\xa0\x80", 0},
    {"\xf4\x90\x80\x80", 0},
    {"\xc3", 0},
    {"\xc3\x28", 0},
    {"\x80", 0},
    {"\xff", 0},
};

TEST(Utf8CodePoint, DecodesWellFormedCharactersOnly) {
    for (const Utf8Case& c : utf8_cases) {
        std::optional<char32_t> code = keyboard::utf8_code_point(c.bytes);
        if (c.code_point == 0) {
            EXPECT_FALSE(code.has_value()) << testing::PrintToString(c.bytes);
        } else {
            EXPECT_EQ(code, c.code_point) << testing::PrintToString(c.bytes);
        }
    }
}

struct NumberingCase {
    const char* f13;  // the entry's F13
    keyboard::ShiftedKeys shifted;
};

// The last entry shows that the whole string must match, not just its start. The 8-bit CSI is a
// literal of its own because "\x9b25" would be read as one long hex escape.
constexpr NumberingCase numbering_cases[] = {
    {"\033[1;2P", keyboard::ShiftedKeys::f13_to_f22},   // xterm, VTE, tmux, kitty
    {"\033O2P", keyboard::ShiftedKeys::f13_to_f22},     // konsole
    {"\033[11;2~", keyboard::ShiftedKeys::f13_to_f22},  // mrxvt
    {"", keyboard::ShiftedKeys::f13_to_f22},            // screen: no F13 at all
    {"\033[25~", keyboard::ShiftedKeys::f11_to_f20},    // rxvt, the Linux console, PuTTY
    {"\x9b"
     "25~",
     keyboard::ShiftedKeys::f11_to_f20},  // the same with the 8-bit CSI
    {"\033[25~x", keyboard::ShiftedKeys::f13_to_f22},
};

TEST(ShiftedKeys, TheEntrysF13TellsTheNumbering) {
    for (const NumberingCase& c : numbering_cases) {
        EXPECT_EQ(keyboard::shifted_keys_of(c.f13), c.shifted) << testing::PrintToString(c.f13);
    }
}

TEST(CapabilityKeys, ShiftedFunctionKeysFollowTheNumbering) {
    // Gives the first capability listed for a scan code, or "" if there is none. Entries that
    // carry a character are left out, since their scan code does not identify them.
    auto capability_of = [](keyboard::ShiftedKeys shifted, uint8_t scan) -> std::string {
        for (const keyboard::CapabilityKey& key : keyboard::capability_keys(shifted)) {
            if (key.key.character == 0 && key.key.scan == scan) return key.capability;
        }
        return "";
    };
    using keyboard::ShiftedKeys;
    // Ten shifted keys run from the first number on: 13 to 22 or 11 to 20. Plain F10 stays kf10,
    // just below the second range.
    EXPECT_EQ(capability_of(ShiftedKeys::f13_to_f22, keyboard::shift_f1), "kf13");
    EXPECT_EQ(capability_of(ShiftedKeys::f13_to_f22, keyboard::shift_f10), "kf22");
    EXPECT_EQ(capability_of(ShiftedKeys::f11_to_f20, keyboard::shift_f1), "kf11");
    EXPECT_EQ(capability_of(ShiftedKeys::f11_to_f20, keyboard::shift_f10), "kf20");
    EXPECT_EQ(capability_of(ShiftedKeys::f11_to_f20, keyboard::f10), "kf10");
}

}  // namespace
