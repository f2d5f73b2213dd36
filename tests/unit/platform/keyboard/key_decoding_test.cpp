#include "platform/keyboard/key_decoding.h"

#include <gtest/gtest.h>

#include "platform/keyboard/code_page_437.h"

namespace {

struct CharacterCase {
    char32_t typed;
    int character;  // the PC character code, or -1 when the key is passed over
};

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
        EXPECT_EQ(key->scan, 0);
    }
}

TEST(CodePage437, EveryUpperByteHasItsOwnGlyph) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char32_t glyph = keyboard::unicode_of(static_cast<uint8_t>(byte));
        EXPECT_EQ(keyboard::byte_of(glyph), byte) << std::hex << byte;
    }
}

TEST(CapabilityKeys, ShiftedFunctionKeysFollowTheConsole) {
    auto capability_of = [](bool linux_console, uint8_t scan) -> std::string {
        for (const keyboard::CapabilityKey& key : keyboard::capability_keys(linux_console)) {
            if (key.key.character == 0 && key.key.scan == scan) return key.capability;
        }
        return "";
    };
    EXPECT_EQ(capability_of(false, keyboard::shift_f1), "kf13");
    EXPECT_EQ(capability_of(false, keyboard::shift_f10), "kf22");
    EXPECT_EQ(capability_of(true, keyboard::shift_f1), "kf11");
    EXPECT_EQ(capability_of(true, keyboard::shift_f10), "kf20");
    EXPECT_EQ(capability_of(true, keyboard::f10), "kf10");
}

}  // namespace
