// The text and number routines under any input: a buffer is never written past its capacity
// and always ends with its NUL, and the figures keep their width.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dos/text.h"
#include "fuzz_check.h"

namespace {

bool ends_within(const std::vector<char>& buffer) {
    return std::memchr(buffer.data(), '\0', buffer.size()) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    uint16_t capacity = static_cast<uint16_t>(1 + data[0] % 80);
    int start = static_cast<int8_t>(data[1]);
    int end = static_cast<int8_t>(data[2]);
    std::vector<std::string> parts = fuzz::pieces(data + 3, size - 3, '|', 8);
    std::string first = parts[0];
    std::string second = parts.size() > 1 ? parts[1] : "";

    std::vector<char> buffer(capacity);  // exactly the capacity: the sanitizer sees any overrun
    buffer[0] = '\0';
    dos::text_copy(dos::TextBuffer{buffer.data(), capacity}, first, start, end);
    fuzz::check(ends_within(buffer), "a copy ends with its NUL inside the buffer");
    dos::text_append(dos::TextBuffer{buffer.data(), capacity}, {second, first});
    fuzz::check(ends_within(buffer), "an append ends with its NUL inside the buffer");
    fuzz::check(dos::text_length(std::string_view(buffer.data(), buffer.size())) < capacity,
                "a text is shorter than its buffer");

    // Texts end at their NUL.
    std::string needle = second.substr(0, second.find('\0'));
    std::string haystack = first.substr(0, first.find('\0'));
    int found = dos::text_find(second, first);
    std::size_t expected = needle.empty() ? std::string::npos : haystack.find(needle);
    fuzz::check(found == (expected == std::string::npos ? -1 : static_cast<int>(expected)),
                "a text is found at its first place");
    int order = dos::text_compare(first, second);
    fuzz::check((order == 0) == (dos::text_compare(second, first) == 0), "equal both ways");

    int16_t value = static_cast<int16_t>(data[1] << 8 | data[2]);
    int width = static_cast<int8_t>(data[0]);
    std::string figure = dos::int_to_text(value, width);
    int wanted = width < 0 ? 0 : width > dos::int_to_text_widest ? dos::int_to_text_widest : width;
    fuzz::check(static_cast<int>(figure.size()) == wanted, "a figure has its width");
    return 0;
}
