/*
 * Measures and compares texts that end at a NUL or at the end of their view, and formats numbers
 * for fixed-width columns.
 */
#include "dos/text.h"

#include <algorithm>

namespace dos {

namespace {

// The byte at position i of a text, the end of the view reading as the NUL.
unsigned byte_at(std::string_view text, std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
}

}  // namespace

int text_length(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && text[length] != 0) ++length;
    return static_cast<int>(length);
}

int text_compare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    while (byte_at(a, i) != 0 && byte_at(a, i) == byte_at(b, i)) ++i;
    return static_cast<int>(byte_at(a, i)) - static_cast<int>(byte_at(b, i));
}

std::string int_to_text(int16_t value, int width) {
    width = std::clamp(width, 0, int_to_text_widest);
    std::string text(width, '0');
    bool negative = value < 0;
    // Negating as unsigned turns -32768 into 32768.
    unsigned magnitude = negative ? 0u - static_cast<unsigned>(static_cast<int>(value))
                                  : static_cast<unsigned>(value);
    for (int i = width - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    // Stops before the last digit, so 0 still shows as "0".
    for (int i = 0; i <= width - 2 && text[i] == '0'; ++i) text[i] = ' ';
    if (negative) {
        // Searching from the right finds the blank next to the digits: -42 in width 5 goes from
        // "00042" to "   42" to "  -42".
        for (int i = width - 2; i >= 0; --i) {
            if (text[i] == ' ') {
                text[i] = '-';
                break;
            }
        }
    }
    return text;
}

}  // namespace dos
