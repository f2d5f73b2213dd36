#pragma once
// DOS file names: the characters DOS accepts, a path component read as DOS reads it (upper
// case, cut to 8.3), and the blank-padded 11-character form in which wildcards are matched.
// DOS names are code page 437 bytes; host names are UTF-8, and a host character meets a DOS name
// as the code page byte whose glyph it is.
#include <array>
#include <string>
#include <string_view>

namespace files {

using FcbName = std::array<char, 11>;  // 8 name and 3 extension characters, blank padded

// A character DOS allows in a file name (wildcards and the dot not included): letters, digits,
// the punctuation DOS takes, and every byte of the code page from 80h up.
bool is_dos_name_char(unsigned char c);

// The upper case of a code page byte: a-z, and the letters whose capitals the page holds (ü 81h
// to Ü 9Ah, é 82h to É 90h, ñ A4h to Ñ A5h, σ E5h to Σ E4h); any other byte stays as it is, so
// â, è, ß and ÿ, whose capitals the page lacks, stay lower case.
unsigned char dos_upper(unsigned char c);

// The lower-case letter that upper-cases to the byte, or the byte itself.
unsigned char dos_lower(unsigned char c);

// The code page byte of the host character at the start of text, 0 when the page lacks it or
// the bytes are no valid UTF-8; length receives the bytes the character takes (1 for a stray
// byte, which stands for one character).
unsigned char code_page_char(std::string_view text, size_t& length);

// A DOS name as a host name: each code page byte as its glyph in UTF-8.
std::string host_spelling(std::string_view dos_name);

// True when the host name is the DOS name's own spelling, byte for byte.
bool is_spelled(std::string_view host_name, std::string_view dos_name);

bool has_wildcards(std::string_view text);

// Reads one path component as DOS does: letters in upper case, the name cut to 8 characters and
// the extension to 3, a trailing dot read as no extension. False for a component DOS refuses: no
// name before the dot, a second dot, a character outside the DOS set, or a wildcard when
// wildcards is false. The result is "NAME" or "NAME.EXT".
bool dos_component(std::string_view text, bool wildcards, std::string& name);

// True when a host name, once through the code page and in upper case, is already a valid 8.3
// name (1 to 8 name characters, optionally a dot and 1 to 3 more); upper receives that form.
bool is_plain_short_name(std::string_view host_name, std::string& upper);

// The 11-character form of a name or search pattern; "." and ".." stand as themselves, and a
// star fills the rest of its field with question marks.
FcbName fcb_form(std::string_view name);

// A question mark matches any character, the padding blank included.
bool fcb_match(const FcbName& pattern, const FcbName& name);

// The name with its dot as a find buffer holds it, from the 11-character form.
std::string dotted_name(const FcbName& name);

}  // namespace files
