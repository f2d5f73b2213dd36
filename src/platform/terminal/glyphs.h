#pragma once
// The glyph the terminal shows for a code page 437 byte.
#include <cstdint>
#include <string>

namespace terminal {

// The code point for the byte: its own glyph on a UTF-8 terminal, an ASCII stand-in elsewhere.
char32_t glyph(uint8_t byte, bool utf8);

// Appends the byte's glyph to text, UTF-8 encoded or as its ASCII stand-in.
void append_glyph(std::string& text, uint8_t byte, bool utf8);

}  // namespace terminal
