#include "platform/files/names/short_names.h"

#include "platform/files/names/dos_names.h"

namespace files {

namespace {

// Length of the UTF-8 sequence at the start of text, 0 when it is not a valid one.
size_t utf8_length(std::string_view text) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

char alias_char(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return is_dos_name_char(static_cast<unsigned char>(c)) ? c : '_';
}

// Up to width characters of an alias from the host name's bytes: spaces and dots left out,
// each non-ASCII character (or invalid byte) one underscore.
void append_field(std::string_view text, size_t width, std::string& field) {
    for (size_t i = 0; i < text.size() && field.size() < width;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = utf8_length(text.substr(i));
            field += '_';
            i += length == 0 ? 1 : length;
            continue;
        }
        if (c != ' ' && c != '.') field += alias_char(static_cast<char>(c));
        ++i;
    }
}

}  // namespace

// Leading spaces and dots go, the last dot left parts base and extension, and neither a space
// nor a non-ASCII character is ever a dot, so the host name's bytes are read as they stand.
AliasStem alias_stem(std::string_view host_name) {
    size_t first = host_name.find_first_not_of(" .");
    std::string_view text =
        host_name.substr(first == std::string_view::npos ? host_name.size() : first);
    size_t last_dot = text.rfind('.');
    AliasStem stem;
    if (last_dot == std::string_view::npos) {
        append_field(text, 6, stem.base);
    } else {
        append_field(text.substr(0, last_dot), 6, stem.base);
        append_field(text.substr(last_dot + 1), 3, stem.ext);
    }
    if (stem.base.empty()) stem.base.assign(1, '_');
    return stem;
}

std::string make_alias(const AliasStem& stem, int number) {
    std::string suffix = std::to_string(number);
    suffix.insert(suffix.begin(), '~');
    std::string alias = stem.base.substr(0, suffix.size() < 8 ? 8 - suffix.size() : 0);
    alias += suffix;
    if (!stem.ext.empty()) {
        alias += '.';
        alias += stem.ext;
    }
    return alias;
}

}  // namespace files
