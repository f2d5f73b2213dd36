/*
 * Turns short names into zero-padded keys and back, and tests whether a host name, taken character
 * by character through the code page, upper-cases to a given text.
 */
#include "platform/files/names/name_keys.h"

#include <algorithm>

#include "platform/files/names/dos_names.h"

namespace files {

NameKey make_key(std::string_view short_name) {
    NameKey key{};
    // Bytes past the twelfth are dropped, so longer names that start alike would share a key.
    std::memcpy(key.data(), short_name.data(), std::min(short_name.size(), key.size()));
    return key;
}

std::string_view key_text(const NameKey& key) {
    size_t length = 0;
    while (length < key.size() && key[length] != '\0') ++length;
    return {key.data(), length};
}

bool upper_cases_to(std::string_view host, std::string_view upper) {
    size_t at = 0;
    for (char expected : upper) {
        if (at >= host.size()) return false;
        size_t length = 1;
        unsigned char c = static_cast<unsigned char>(host[at]);
        if (c >= 0x80) {
            c = code_page_char(host.substr(at), length);
            if (c == 0) return false;
        }
        if (dos_upper(c) != static_cast<unsigned char>(expected)) return false;
        at += length;
    }
    // Left-over host bytes mean a longer name: "abc" does not match "AB".
    return at == host.size();
}

}  // namespace files
