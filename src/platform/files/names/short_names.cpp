#include "platform/files/names/short_names.h"

#include "platform/files/names/dos_names.h"

namespace files {

namespace {

char alias_char(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return is_dos_name_char(static_cast<unsigned char>(c)) ? c : '_';
}

// Up to width characters of an alias from the host name's bytes: spaces and dots left out,
// each non-ASCII character its code page byte in upper case, or one underscore where the page
// lacks it (an invalid byte too).
void append_field(std::string_view text, size_t width, std::string& field) {
    for (size_t i = 0; i < text.size() && field.size() < width;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = 1;
            unsigned char byte = code_page_char(text.substr(i), length);
            field += byte == 0 ? '_' : static_cast<char>(dos_upper(byte));
            i += length;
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
