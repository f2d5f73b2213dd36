#pragma once
// What every fuzz target shares: a property that must hold for every input ends the run with
// a message when it does not, so the input is kept as a failing case.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fuzz {

inline void check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n", property);
    std::abort();
}

// The input cut into pieces at each byte separator (at most limit pieces).
inline std::vector<std::string> pieces(const uint8_t* data, std::size_t size, char separator,
                                       std::size_t limit = 4096) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<char>(data[i]) == separator) {
            if (parts.size() == limit) break;
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    return parts;
}

// A platform for targets that work in the data segment, made once for the whole run.
inline void install_platform() {
    static platform::Platform* machine = nullptr;
    if (machine != nullptr) return;
    machine = new platform::Platform;
    pc::reset(machine->pc, 0, {});
    platform::install(machine);
}

}  // namespace fuzz
