#pragma once
// The PC's character set, code page 437: every byte has a glyph, the control range included.
#include <cstdint>
#include <optional>
#include <string>

namespace keyboard {

// The Unicode code point of the glyph the PC shows for the byte (00h as a blank, FFh as a
// no-break space).
char32_t unicode_of(uint8_t byte);

// Appends a code point below 10000h to text in UTF-8 (one to three bytes).
void append_code_point(std::string& text, char32_t code);

// Appends that glyph to text in UTF-8 (every glyph of the page takes one to three bytes).
void append_utf8(std::string& text, uint8_t byte);

// The byte 80h-FFh whose glyph is the code point, for keys typed on a host keyboard.
std::optional<uint8_t> byte_of(char32_t code_point);

}  // namespace keyboard
