#pragma once
// The text and number routines every message and path is built with. Texts that live in fixed
// buffers go through TextBuffer, which never writes past its capacity.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace dos {

// A NUL-terminated text buffer of fixed capacity (the NUL included).
struct TextBuffer {
    char* data;
    uint16_t capacity;
};

template <std::size_t N>
TextBuffer text_buffer(char (&array)[N]) {
    return TextBuffer{array, static_cast<uint16_t>(N)};
}
TextBuffer segment_text_buffer(uint16_t offset, uint16_t capacity);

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
// 0-based position of the first occurrence of needle in haystack, -1 when none (also for an
// empty needle).
int text_find(std::string_view needle, std::string_view haystack);
// Appends the sources after the destination's text; what does not fit is cut.
TextBuffer text_append(TextBuffer destination, std::initializer_list<std::string_view> sources);
// The end of text_copy that stands for the source's last position.
constexpr int text_end = std::numeric_limits<int>::max();
// Copies source positions start to end inclusive (an end past the source stops at its last
// position); an end below start leaves an empty text, so start 0 and end -1 copy nothing.
TextBuffer text_copy(TextBuffer destination, std::string_view source, int start = 0,
                     int end = text_end);
// The value right-aligned in exactly width characters: leading zeros as blanks, the minus sign
// in the blank before the digits (none when there is no blank), surplus leading digits dropped.
// The width is taken between 0 and int_to_text_widest.
constexpr int int_to_text_widest = 80;
std::string int_to_text(int16_t value, int width);

}  // namespace dos
