/*
 * Parses a stored DOS attribute value into a StoredValue and builds new values from one. Parsing
 * records the form, the attributes, the original bytes and, for the binary form, the offsets of
 * its parts; value_with and other_spelling use those offsets to carry the rest of a record over
 * unchanged. The second spells the attributes another way, by zero padding or by adding or
 * dropping the hex head.
 */
#include "platform/files/entries/attribute_value.h"

#include <cstdio>

namespace files {

namespace {

constexpr size_t version_width = 4;  // the version and the level, 16 bits each
constexpr size_t word_width = 4;

// Rounds up to a multiple of the boundary: 5 becomes 6 for 2, and 10 becomes 12 for 4.
size_t aligned(size_t at, size_t boundary) {
    return (at + boundary - 1) / boundary * boundary;
}

uint32_t little_endian(const uint8_t* data, size_t width) {
    uint32_t value = 0;
    for (size_t i = width; i-- > 0;) value = (value << 8) | data[i];
    return value;
}

void put_word(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < word_width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::string hex_text(uint32_t value, bool padded) {
    char text[16];
    int length = std::snprintf(text, sizeof text, padded ? "0x%08x" : "0x%x", value);
    return std::string(text, static_cast<size_t>(length));
}

int hex_digit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parse_text(const uint8_t* data, size_t size, uint32_t& attributes) {
    if (size < 3 || data[0] != '0' || (data[1] != 'x' && data[1] != 'X')) return false;
    attributes = 0;
    size_t i = 2;
    for (; i < size && i < 10 && hex_digit(data[i]) >= 0; ++i)
        attributes = attributes * 16 + static_cast<uint32_t>(hex_digit(data[i]));
    return i > 2;
}

bool parse_binary(const uint8_t* data, size_t size, StoredValue& value) {
    size_t head = 0;
    while (head < size && data[head] != 0) ++head;
    // Without a NUL there is no head to end, so plain text such as "0x22" is left to parse_text.
    if (head == size) return false;
    size_t version_at = aligned(head + 1, 2);
    if (version_at + version_width > size) return false;
    uint32_t version = little_endian(data + version_at, 2);
    // After the head "0x22" the version is at 6 and the record at 12, which puts the attribute
    // word at 12 or, for versions 2 to 5, at 16.
    size_t record_at = aligned(version_at + version_width, 4);
    size_t attribute_at = 0;
    if (version == 1 || version == 0xFFFF) {
        attribute_at = record_at;
    } else if (version >= 2 && version <= 5) {
        attribute_at = record_at + 4;
    } else {
        return false;
    }
    if (attribute_at + word_width > size) return false;
    value.form = StoredForm::binary;
    value.attributes = little_endian(data + attribute_at, word_width);
    value.head_length = head;
    value.record_at = record_at;
    value.attribute_at = attribute_at;
    return true;
}

// A binary form with a new hex head and attribute word; the version, the level and the rest of
// the record are copied, realigned when the head's length changes.
std::string binary_with(const StoredValue& old, uint32_t attributes, const std::string& head) {
    size_t version_at = aligned(old.head_length + 1, 2);
    std::string bytes = head;
    bytes.push_back('\0');
    bytes.resize(aligned(bytes.size(), 2), '\0');
    bytes.append(old.bytes, version_at, version_width);
    bytes.resize(aligned(bytes.size(), 4), '\0');
    size_t record_at = bytes.size();
    bytes.append(old.bytes, old.record_at, std::string::npos);
    // The word keeps its distance from the record's start, 0 or 4, even where the record moved:
    // dropping a "0x22" head shifts the record from 12 to 8.
    put_word(bytes, record_at + (old.attribute_at - old.record_at), attributes);
    return bytes;
}

}  // namespace

bool parse_dos_attrib(const uint8_t* data, size_t size, StoredValue& value) {
    value = StoredValue{};
    // Binary is tried first because its hex head would also pass parse_text, which stops at the
    // NUL and would lose the record.
    if (!parse_binary(data, size, value)) {
        if (!parse_text(data, size, value.attributes)) {
            value = StoredValue{};
            return false;
        }
        value.form = StoredForm::text;
    }
    value.bytes.assign(reinterpret_cast<const char*>(data), size);
    return true;
}

std::string value_with(const StoredValue& old, uint32_t attributes) {
    if (old.form != StoredForm::binary) return hex_text(attributes, false);
    // An empty head stays empty, so a binary value keeps the kind of head it came with.
    return binary_with(old, attributes, old.head_length == 0 ? "" : hex_text(attributes, false));
}

std::string other_spelling(const StoredValue& old, uint32_t attributes) {
    if (old.form != StoredForm::binary) return hex_text(attributes, true);
    return binary_with(old, attributes, old.head_length == 0 ? hex_text(attributes, false) : "");
}

}  // namespace files
