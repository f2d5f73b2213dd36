#pragma once
// Short names as fixed keys of 12 bytes, NUL padded: compared as bytes they sort as the names do.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace files {

using NameKey = std::array<char, 12>;

// The key of a short name of at most 12 characters.
NameKey make_key(std::string_view short_name);

// The short name a key holds.
std::string_view key_text(const NameKey& key);

// The bytes compared as two unsigned numbers, first byte highest: a sort of many keys spends
// its time here.
inline bool key_less(const NameKey& a, const NameKey& b) {
    auto high_first = [](const char* bytes, auto number) {
        std::memcpy(&number, bytes, sizeof number);
        if constexpr (std::endian::native == std::endian::little) {
            if constexpr (sizeof number == 8) return __builtin_bswap64(number);
            if constexpr (sizeof number == 4) return __builtin_bswap32(number);
        }
        return number;
    };
    uint64_t a_head = high_first(a.data(), uint64_t{});
    uint64_t b_head = high_first(b.data(), uint64_t{});
    if (a_head != b_head) return a_head < b_head;
    return high_first(a.data() + 8, uint32_t{}) < high_first(b.data() + 8, uint32_t{});
}

inline bool key_empty(const NameKey& key) {
    return key[0] == '\0';
}

// True when the host name through the code page and in upper case is the given text.
bool upper_cases_to(std::string_view host, std::string_view upper);

}  // namespace files
