#pragma once
// Letter case of typed paths and names, as DOS takes them.
#include <string>

namespace windows {

// Every letter a-z turned into upper case; other bytes stay.
void to_upper(std::string& text);
// The character at a position of a text, NUL at or past its end.
char char_at(const std::string& text, std::size_t i);

}  // namespace windows
