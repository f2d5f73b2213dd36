#pragma once
// The walks down directories that path resolution keeps, to take them again cheaply.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace files {

// A walk down the directories of an absolute DOS path, taken again without looking at the
// directories it went through while their tables stand unchanged and it leads to the same
// directory.
struct WalkMemo {
    int drive = -1;                // 0 = A, -1 for none
    std::string components;        // the components as written, each after a backslash
    std::vector<std::string> dos;  // the short names reached
    std::string host;              // the host path reached
    std::vector<std::pair<std::pair<dev_t, ino_t>, uint64_t>> passed;  // tables and versions
    std::pair<dev_t, ino_t> reached{};                                 // the directory it led to
};

constexpr size_t kept_walks = 4;

struct Walks {
    std::array<WalkMemo, kept_walks> kept{};  // the oldest replaced first
    size_t next = 0;                          // the slot the next walk kept goes to
};

}  // namespace files
