/*
 * Builds expected screen text by appending one character's glyph count times.
 */
#include "screen_fixture.h"

namespace screen_test {

std::string glyphs(uint8_t character, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += support::glyph(character);
    return out;
}

}  // namespace screen_test
