/*
 * Finds a directory's entries by short name and by host name. A short name is looked up by binary
 * search in slots_; a host name is first tried there under its own upper case, then searched for
 * in aliased_, whose elements are positions in slots_ ordered by host name. Because they are
 * positions, insert and erase must renumber them whenever slots shift. insert appends host names
 * to hosts_ and erase leaves their bytes behind, so the offsets in other slots hold until
 * compact_hosts rewrites names and offsets together.
 */
#include "platform/files/names/name_table.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/files/names/dos_names.h"
#include "platform/files/names/name_keys.h"

namespace files {

void HostNames::add(std::string_view host_name) {
    bytes.append(host_name);
    bytes.push_back('\0');
    ++count;
}

std::string_view Names::host_of(const Slot& slot) const {
    return std::string_view(hosts_.data() + slot.host);
}

// True when the host name of a slot sorts before a name, without measuring the stored name:
// it ends at its NUL, which sorts before any byte of a host name.
bool Names::host_before(uint32_t index, std::string_view host) const {
    const char* stored = hosts_.data() + slots_[index].host;
    // The limit keeps strncmp inside host, which need not end in a NUL. Against "abc", a stored
    // "ab" is before (its NUL is below 'c'), while "abcd" compares equal over three bytes and so
    // is not before.
    int order = std::strncmp(stored, host.data(), host.size());
    return order < 0;
}

ShortName Names::operator[](size_t index) const {
    const Slot& slot = slots_[index];
    return {host_of(slot), key_text(slot.short_name)};
}

size_t Names::lower_bound_short(const Key& key) const {
    auto it = std::lower_bound(
        slots_.begin(), slots_.end(), key,
        [](const Slot& slot, const Key& k) { return key_less(slot.short_name, k); });
    return static_cast<size_t>(it - slots_.begin());
}

std::optional<ShortName> Names::find_short(std::string_view short_name) const {
    // A name longer than a key is refused here, since make_key would cut it and the cut key could
    // match another entry.
    if (short_name.empty() || short_name.size() > sizeof(Key)) return std::nullopt;
    Key key = make_key(short_name);
    size_t at = lower_bound_short(key);
    if (at == slots_.size() || slots_[at].short_name != key) return std::nullopt;
    return (*this)[at];
}

size_t Names::index_of_host(std::string_view host) const {
    std::string upper;
    if (is_plain_short_name(host, upper) && upper.size() <= sizeof(Key)) {
        Key key = make_key(upper);
        size_t at = lower_bound_short(key);
        // The slot with this short name may belong to another host name, such as "README" when
        // "readme" is sought, so the host name must match too; otherwise the search goes on in
        // aliased_.
        if (at < slots_.size() && slots_[at].short_name == key && host_of(slots_[at]) == host) {
            return at;
        }
    }
    auto it = std::lower_bound(
        aliased_.begin(), aliased_.end(), host,
        [this](uint32_t index, std::string_view h) { return host_before(index, h); });
    if (it != aliased_.end() && host_of(slots_[*it]) == host) return *it;
    return slots_.size();
}

std::optional<ShortName> Names::find_host(std::string_view host) const {
    size_t at = index_of_host(host);
    if (at == slots_.size()) return std::nullopt;
    return (*this)[at];
}

bool Names::has_aliased_twin(std::string_view upper) const {
    std::string prefix;
    return has_aliased_twin(prefix, upper, 0, 0, aliased_.size());
}

// The aliased entries are in host-name order, so those whose host names start with a prefix
// stand together: each character of the name narrows them to the host spelling of its upper or
// its lower case. at is the character of the name that the prefix has reached.
bool Names::has_aliased_twin(std::string& prefix, std::string_view upper, size_t at, size_t first,
                             size_t end) const {
    if (first == end) return false;
    // Every name left in the range starts with prefix, and the one equal to it would sort before
    // the longer ones, so checking the first is enough.
    if (at == upper.size()) return host_of(slots_[aliased_[first]]) == prefix;
    unsigned char c = static_cast<unsigned char>(upper[at]);
    unsigned char lower = dos_lower(c);
    for (unsigned char option : {c, lower}) {
        std::string spelling = host_spelling(std::string(1, static_cast<char>(option)));
        prefix += spelling;
        // Only the first p.size() bytes are compared, so all names that start with the prefix
        // count as equal to it and the two searches bracket them.
        auto starts_below = [&](uint32_t index, const std::string& p) {
            return host_of(slots_[index]).substr(0, p.size()) < p;
        };
        auto starts_above = [&](const std::string& p, uint32_t index) {
            return p < host_of(slots_[index]).substr(0, p.size());
        };
        auto from = aliased_.begin() + static_cast<std::ptrdiff_t>(first);
        auto to = aliased_.begin() + static_cast<std::ptrdiff_t>(end);
        auto low = std::lower_bound(from, to, prefix, starts_below);
        auto high = std::upper_bound(low, to, prefix, starts_above);
        bool found =
            has_aliased_twin(prefix, upper, at + 1, static_cast<size_t>(low - aliased_.begin()),
                             static_cast<size_t>(high - aliased_.begin()));
        // The recursive calls share one prefix string, so this spelling is taken off again before
        // the other case is tried.
        prefix.resize(prefix.size() - spelling.size());
        if (found) return true;
        // A character with no separate lower case would only repeat the same search.
        if (lower == c) break;
    }
    return false;
}

// host must not be a view into this table: appending may move hosts_, and host is read again
// afterwards.
void Names::insert(std::string_view host, std::string_view short_name) {
    Key key = make_key(short_name);
    size_t at = lower_bound_short(key);
    assert(hosts_.size() + host.size() < UINT32_MAX);
    Slot slot{static_cast<uint32_t>(hosts_.size()), key};
    hosts_.append(host);
    hosts_.push_back('\0');
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), slot);
    // Positions at or after the new slot move up by one. This comes before the search below, which
    // reads slots_ through these positions.
    for (uint32_t& index : aliased_) {
        if (index >= at) ++index;
    }
    if (upper_cases_to(host, short_name)) return;
    auto place = std::lower_bound(
        aliased_.begin(), aliased_.end(), host,
        [this](uint32_t index, std::string_view h) { return host_before(index, h); });
    aliased_.insert(place, static_cast<uint32_t>(at));
}

void Names::erase(std::string_view host) {
    size_t at = index_of_host(host);
    if (at == slots_.size()) return;
    dropped_bytes_ += host.size() + 1;
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at));
    // The entry's own position goes before the others are lowered; the other way round, the slot
    // after it would already have become at and be removed as well.
    aliased_.erase(std::remove(aliased_.begin(), aliased_.end(), static_cast<uint32_t>(at)),
                   aliased_.end());
    for (uint32_t& index : aliased_) {
        if (index > at) --index;
    }
    // With 5000 bytes dropped, a block of 9000 is compacted and one of 12000 is not; small tables
    // are left alone.
    if (dropped_bytes_ > 4096 && dropped_bytes_ > hosts_.size() / 2) compact_hosts();
}

// Host names of removed entries are dropped once they take half the bytes.
void Names::compact_hosts() {
    std::string kept;
    kept.reserve(hosts_.size() - dropped_bytes_);
    for (Slot& slot : slots_) {
        // The view is taken before slot.host is overwritten, and it points into the old hosts_,
        // which stays whole until the loop is done.
        std::string_view host = host_of(slot);
        slot.host = static_cast<uint32_t>(kept.size());
        kept.append(host);
        kept.push_back('\0');
    }
    hosts_ = std::move(kept);
    dropped_bytes_ = 0;
}

size_t Names::memory_bytes() const {
    return hosts_.size() + slots_.size() * sizeof(Slot) + aliased_.size() * sizeof(uint32_t);
}

}  // namespace files
