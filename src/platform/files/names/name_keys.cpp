#include "platform/files/names/name_keys.h"

#include <algorithm>

namespace files {

NameKey make_key(std::string_view short_name) {
    NameKey key{};
    std::memcpy(key.data(), short_name.data(), std::min(short_name.size(), key.size()));
    return key;
}

std::string_view key_text(const NameKey& key) {
    size_t length = 0;
    while (length < key.size() && key[length] != '\0') ++length;
    return {key.data(), length};
}

bool upper_cases_to(std::string_view host, std::string_view upper) {
    if (host.size() != upper.size()) return false;
    for (size_t i = 0; i < host.size(); ++i) {
        char c = host[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

}  // namespace files
