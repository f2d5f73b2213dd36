// The text and number routines under any input: comparisons agree both ways, and the figures
// keep their width.
#include <cstdint>
#include <string>
#include <vector>

#include "dos/text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::vector<std::string> parts = fuzz::pieces(data + 3, size - 3, '|', 8);
    std::string first = parts[0];
    std::string second = parts.size() > 1 ? parts[1] : "";

    int order = dos::text_compare(first, second);
    fuzz::check((order == 0) == (dos::text_compare(second, first) == 0), "equal both ways");

    int16_t value = static_cast<int16_t>(data[1] << 8 | data[2]);
    int width = static_cast<int8_t>(data[0]);
    std::string figure = dos::int_to_text(value, width);
    int wanted = width < 0 ? 0 : width > dos::int_to_text_widest ? dos::int_to_text_widest : width;
    fuzz::check(static_cast<int>(figure.size()) == wanted, "a figure has its width");
    return 0;
}
