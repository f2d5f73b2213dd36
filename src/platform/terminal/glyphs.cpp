#include "platform/terminal/glyphs.h"

#include <string_view>

#include "platform/keyboard/code_page_437.h"

namespace terminal {

namespace {

// ASCII stand-ins of 00h-1Fh: faces, suits, notes, arrows and triangles by their shape.
constexpr std::string_view control_stand_ins = " oo****.#o#mfdd*><|!PS_|^v><L-^v";

// ASCII stand-ins of 80h-FFh: accented letters by their base letter, lines and corners of the
// box-drawing set by | - = +, blocks by # | _ ", Greek letters and signs by a look-alike.
constexpr std::string_view upper_stand_ins =
    "CueaaaaceeeiiiAA"   // 80h
    "EaAooouuyOUcLYPf"   // 90h
    "aiounNao?--%%!<>"   // A0h
    ".:#|++++++|+++++"   // B0h
    "++++-++++++++=++"   // C0h
    "+++++++++++#_||\""  // D0h
    "aBGpSsutFTOd8fen"   // E0h
    "=+><()/~o..vn2# ";  // F0h

}  // namespace

char32_t glyph(uint8_t byte, bool utf8) {
    if (utf8) return keyboard::unicode_of(byte);
    if (byte < 0x20) return static_cast<unsigned char>(control_stand_ins[byte]);
    if (byte == 0x7F) return '^';
    if (byte < 0x80) return byte;
    return static_cast<unsigned char>(upper_stand_ins[byte - 0x80]);
}

void append_glyph(std::string& text, uint8_t byte, bool utf8) {
    keyboard::append_code_point(text, glyph(byte, utf8));
}

}  // namespace terminal
