/*
 * Makes the "~number" short names for host names that need an alias. alias_stem reduces a host
 * name to a base of up to 6 characters and an extension of up to 3, and make_alias joins these
 * with a number the caller picks, so one stem can serve several numbers.
 */
#include "platform/files/short_names.h"

#include "platform/files/dos_names.h"

namespace files {

namespace {

constexpr char non_ascii = '\x01';  // stands for one non-ASCII character while a stem is made

// Length of the UTF-8 sequence at the start of text, 0 when it is not a valid one.
size_t utf8_length(std::string_view text) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // Leads from 0xF5 up were given length 3 above and are turned away here. The text must not be
    // empty.
    if (length == 0 || lead >= 0xF5 || text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// The name with each non-ASCII character (or invalid byte) as one placeholder, spaces removed.
std::string simplified(std::string_view host_name) {
    std::string text;
    for (size_t i = 0; i < host_name.size();) {
        unsigned char c = static_cast<unsigned char>(host_name[i]);
        if (c < 0x80) {
            if (c != ' ') text += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t length = utf8_length(host_name.substr(i));
        text += non_ascii;
        // An invalid byte is stepped over alone, so reading resumes at the very next byte.
        i += length == 0 ? 1 : length;
    }
    return text;
}

char alias_char(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return is_dos_name_char(static_cast<unsigned char>(c)) ? c : '_';
}

// Dots are dropped without using up width, so "a.b.c" gives "ABC".
std::string alias_field(std::string_view text, size_t width) {
    std::string field;
    for (char c : text) {
        if (field.size() == width) break;
        if (c != '.') field += alias_char(c);
    }
    return field;
}

}  // namespace

AliasStem alias_stem(std::string_view host_name) {
    std::string text = simplified(host_name);
    size_t first = text.find_first_not_of('.');
    // Leading dots start no extension: ".profile" gives the base "PROFIL" and no extension. A name
    // of dots alone becomes empty here and gets the base "_" below.
    text.erase(0, first == std::string::npos ? text.size() : first);
    size_t last_dot = text.rfind('.');
    AliasStem stem;
    if (last_dot == std::string::npos) {
        stem.base = alias_field(text, 6);
    } else {
        stem.base = alias_field(std::string_view(text).substr(0, last_dot), 6);
        stem.ext = alias_field(std::string_view(text).substr(last_dot + 1), 3);
    }
    if (stem.base.empty()) stem.base.assign(1, '_');
    return stem;
}

std::string make_alias(const AliasStem& stem, int number) {
    std::string suffix = std::to_string(number);
    suffix.insert(suffix.begin(), '~');
    // The base gives way to the number so that both fit in 8 characters: "MYLONG" with 1 gives
    // "MYLONG~1", with 123 "MYLO~123".
    std::string alias = stem.base.substr(0, suffix.size() < 8 ? 8 - suffix.size() : 0);
    alias += suffix;
    if (!stem.ext.empty()) {
        alias += '.';
        alias += stem.ext;
    }
    return alias;
}

}  // namespace files
