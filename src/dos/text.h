#pragma once
// The text and number routines every message and path is built with.
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// Writes text into a fixed field of a record, cut to leave room for the NUL, the rest NUL-filled.
template <std::size_t N>
void store_field(char (&field)[N], std::string_view text) {
    std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < N; ++i) field[i] = i < n ? text[i] : '\0';
}
// A fixed field of a record as text: up to its first NUL.
template <std::size_t N>
std::string field_text(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string(field, n);
}

// Number of bytes before the NUL (or the end of the view).
int text_length(std::string_view text);
// a's byte minus b's byte where they first differ or where a ends (the end reads as 0);
// bytes compare as unsigned.
int text_compare(std::string_view a, std::string_view b);
// The value right-aligned in exactly width characters: leading zeros as blanks, the minus sign
// in the blank before the digits (none when there is no blank), surplus leading digits dropped.
// The width is taken between 0 and int_to_text_widest.
constexpr int int_to_text_widest = 80;
std::string int_to_text(int16_t value, int width);

}  // namespace dos
