#include "dos/text.h"

#include <algorithm>

#include "dos/segment.h"

namespace dos {

namespace {

// The byte at position i of a text, the end of the view reading as the NUL.
unsigned byte_at(std::string_view text, std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
}

// Length of the text held in a buffer; a buffer without a NUL holds capacity - 1 bytes.
int buffer_length(TextBuffer buffer) {
    int length = 0;
    while (length < buffer.capacity - 1 && buffer.data[length] != 0) ++length;
    return length;
}

bool usable(TextBuffer buffer) {
    return buffer.data != nullptr && buffer.capacity > 0;
}

}  // namespace

TextBuffer segment_text_buffer(uint16_t offset, uint16_t capacity) {
    uint32_t room = 65536u - offset;
    return TextBuffer{reinterpret_cast<char*>(segment_at(offset)),
                      static_cast<uint16_t>(std::min<uint32_t>(capacity, room))};
}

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

int text_find(std::string_view needle, std::string_view haystack) {
    int needle_length = text_length(needle);
    int haystack_length = text_length(haystack);
    if (needle_length == 0) return -1;
    for (int i = 0; i + needle_length <= haystack_length; ++i) {
        if (haystack.compare(i, needle_length, needle.substr(0, needle_length)) == 0) return i;
    }
    return -1;
}

TextBuffer text_append(TextBuffer destination, std::initializer_list<std::string_view> sources) {
    if (!usable(destination)) return destination;
    int end = buffer_length(destination);
    for (std::string_view source : sources) {
        int length = text_length(source);
        for (int i = 0; i < length && end < destination.capacity - 1; ++i) {
            destination.data[end++] = source[i];
        }
    }
    destination.data[end] = 0;
    return destination;
}

TextBuffer text_copy(TextBuffer destination, std::string_view source, int start, int end) {
    if (!usable(destination)) return destination;
    start = std::max(start, 0);
    end = std::min(end, text_length(source) - 1);
    int length = 0;
    for (int i = start; i <= end && length < destination.capacity - 1; ++i) {
        destination.data[length++] = source[i];
    }
    destination.data[length] = 0;
    return destination;
}

std::string int_to_text(int16_t value, int width) {
    width = std::clamp(width, 0, int_to_text_widest);
    std::string text(width, '0');
    bool negative = value < 0;
    unsigned magnitude = negative ? 0u - static_cast<unsigned>(static_cast<int>(value))
                                  : static_cast<unsigned>(value);
    for (int i = width - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    for (int i = 0; i <= width - 2 && text[i] == '0'; ++i) text[i] = ' ';
    if (negative) {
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
