#pragma once
// Find first and find next. A search returns "." and ".." first in a sub-directory (never in a
// root), then the matching entries in the order of their short names. Normal files are always
// found; hidden, system and directory entries only when the mask asks for each of their bits;
// the volume label only with the mask 08h, and then nothing else. The search stays in the state,
// named by a serial number in the reserved bytes of the find buffer; a new search in the same
// buffer ends the one before.
#include <cstdint>
#include <string>

#include "platform/files/vocabulary.h"

namespace files {

struct FilesState;

Error find_first_entry(FilesState& state, const std::string& pattern, uint16_t mask,
                       uint8_t* find_buffer);
Error find_next_entry(FilesState& state, uint8_t* find_buffer);

// The label as a search shows it: up to 8 characters, a dot, the rest.
std::string label_entry_name(const std::string& label);

}  // namespace files
