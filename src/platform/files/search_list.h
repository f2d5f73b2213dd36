#pragma once
// The searches in progress between find first and find next.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/entries/entry_facts.h"
#include "platform/files/names/dos_names.h"
#include "platform/files/names/name_table.h"

namespace files {

// A search between find first and find next. The find buffer carries its serial number.
struct Search {
    uint32_t serial = 0;
    int drive = 0;
    std::string host_directory;
    std::string parent_host;  // host directory of "..", empty in a root
    std::shared_ptr<const Names> names;
    size_t next_entry = 0;  // index into names
    int dots_given = 0;     // "." and ".." delivered so far
    FcbName pattern{};
    bool exact = false;      // no wildcard: only the entry of that short name
    std::string exact_host;  // the host name of that entry, empty when there is none
    uint8_t mask = 0;
    std::unique_ptr<EntryLookahead> lookahead;  // the first entries looked at ahead, or none
};

constexpr size_t most_searches = 16;

struct SearchList {
    std::vector<Search> open;  // oldest first, at most most_searches
    uint32_t last_serial = 0;
};

// An entry of a directory changed or went: a search going through it looks at its entries again
// rather than trusting what it looked at ahead.
inline void forget_lookaheads(SearchList& searches, const std::string& host_directory) {
    for (Search& search : searches.open) {
        if (search.host_directory == host_directory) search.lookahead.reset();
    }
}

}  // namespace files
