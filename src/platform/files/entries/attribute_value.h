#pragma once
// The forms of the user.DOSATTRIB value that carries an entry's DOS attributes. The text form is
// a hex number, "0x22" (read-only 01h, hidden 02h, system 04h, directory 10h, archive 20h). The
// binary form, which Samba writes, is a NUL-terminated hex string (empty in what Samba 4 writes),
// a 16-bit version, the same number again as the 16-bit level of the record that follows, and the
// record on a 4-byte boundary: the 32-bit attribute word first (versions 1 and FFFFh) or second,
// after 32 bits of valid-field flags (versions 2 to 5), then times such as the creation time;
// every number little-endian. Samba 4.17 stores 00 00 05 00 05 00 00 00 11 00 00 00, the word,
// and an 8-byte creation time. A binary form is read by its word, whatever its hex head says.
#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

enum class StoredForm { none, text, binary };

// What an entry's user.DOSATTRIB holds.
struct StoredValue {
    StoredForm form = StoredForm::none;
    uint32_t attributes = 0;
    std::string bytes;        // the value as stored
    size_t head_length = 0;   // binary form: characters of the hex head before its NUL
    size_t record_at = 0;     // binary form: offset of the record
    size_t attribute_at = 0;  // binary form: offset of the attribute word
};

// Reads a stored value: a binary form by its attribute word, else the text form. False, and the
// form none, when it is neither.
bool parse_dos_attrib(const uint8_t* data, size_t size, StoredValue& value);

// The value that stores new attributes in the form the entry holds: a binary form keeps every
// byte but the attribute word (and a hex head, which is rewritten), anything else becomes the
// text form "0x22".
std::string value_with(const StoredValue& old, uint32_t attributes);

// The same attributes spelled another way (the text form padded to eight digits; a binary form
// with its hex head added or dropped), so that storing it moves the change time.
std::string other_spelling(const StoredValue& old, uint32_t attributes);

}  // namespace files
