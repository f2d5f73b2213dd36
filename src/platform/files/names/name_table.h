#pragma once
// The short-name table of one directory: one block of host-name bytes and a fixed 16-byte slot
// per entry (the offset of its host name and its short name), in short-name order, so a
// directory of 200,000 entries takes a few megabytes. Entries that are not their host name in
// upper case are also indexed by host name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/names/name_keys.h"

namespace files {

// One entry of a table, seen through it: valid while the table is held and unchanged.
struct ShortName {
    std::string_view host;        // the host name, any bytes but the slash and NUL
    std::string_view short_name;  // "NAME.EXT" or "NAME", upper case, code page bytes
};

// The host names one reading of a directory found, each ended by a NUL, in the order found.
struct HostNames {
    std::string bytes;
    size_t count = 0;

    void add(std::string_view host_name);
};

// One directory's entries, in short-name order. Never changed while a search goes on through
// it: a change works on a copy.
class Names {
  public:
    using Key = NameKey;

    size_t size() const { return slots_.size(); }
    ShortName operator[](size_t index) const;

    std::optional<ShortName> find_short(std::string_view short_name) const;
    std::optional<ShortName> find_host(std::string_view host) const;

    // One entry more or less; the short name must be free and the host name new.
    void insert(std::string_view host, std::string_view short_name);
    void erase(std::string_view host);

    // The entries that are not their host name in upper case, in host-name order.
    size_t aliased_count() const { return aliased_.size(); }
    ShortName aliased(size_t index) const { return (*this)[aliased_[index]]; }
    // True when the host name of an entry among those upper-cases to the given name.
    bool has_aliased_twin(std::string_view upper) const;

    size_t memory_bytes() const;

  private:
    struct Slot {
        uint32_t host;  // offset of the host name in hosts_
        Key short_name;
    };

    std::string_view host_of(const Slot& slot) const;
    bool host_before(uint32_t index, std::string_view host) const;
    size_t lower_bound_short(const Key& key) const;
    size_t index_of_host(std::string_view host) const;  // size() when there is none
    bool has_aliased_twin(std::string& prefix, std::string_view upper, size_t at, size_t first,
                          size_t end) const;
    void compact_hosts();

    std::string hosts_;              // the host names, each ended by a NUL
    std::vector<Slot> slots_;        // in short-name order
    std::vector<uint32_t> aliased_;  // the slots not found by their upper-case host name
    size_t dropped_bytes_ = 0;       // bytes of removed host names still in hosts_

    friend class NameAssignment;
};

}  // namespace files
