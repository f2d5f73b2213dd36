#pragma once
// DOS file names: the characters DOS accepts, a path component read as DOS reads it (upper
// case, cut to 8.3), and the blank-padded 11-character form in which wildcards are matched.
#include <array>
#include <string>
#include <string_view>

namespace files {

using FcbName = std::array<char, 11>;  // 8 name and 3 extension characters, blank padded

// A character DOS allows in a file name (wildcards and the dot not included).
bool is_dos_name_char(unsigned char c);

bool has_wildcards(std::string_view text);

// Reads one path component as DOS does: letters in upper case, the name cut to 8 characters and
// the extension to 3, a trailing dot read as no extension. False for a component DOS refuses: no
// name before the dot, a second dot, a character outside the DOS set, or a wildcard when
// wildcards is false. The result is "NAME" or "NAME.EXT".
bool dos_component(std::string_view text, bool wildcards, std::string& name);

// True when a host name, once in upper case, is already a valid 8.3 name (1 to 8 name
// characters, optionally a dot and 1 to 3 more); upper receives that upper-case form.
bool is_plain_short_name(std::string_view host_name, std::string& upper);

// The 11-character form of a name or search pattern; "." and ".." stand as themselves, and a
// star fills the rest of its field with question marks.
FcbName fcb_form(std::string_view name);

// A question mark matches any character, the padding blank included.
bool fcb_match(const FcbName& pattern, const FcbName& name);

// The name with its dot as a find buffer holds it, from the 11-character form.
std::string dotted_name(const FcbName& name);

}  // namespace files
