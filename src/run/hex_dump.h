#pragma once
// Hex Dump: a file as lines of 16 bytes, in hexadecimal and as characters, 20 lines a page.
#include <string>

namespace run {

void hex_dump(const std::string& name);

}  // namespace run
