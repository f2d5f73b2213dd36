#pragma once
// Text Dump: a file as lines of seven-bit text, 20 lines a page.
#include <string>

namespace run {

void text_dump(const std::string& name);

}  // namespace run
