#include "platform/files/names/short_names.h"

// The assignment works on the table's own slots and a byte of state per entry, with no string
// per entry: the names the directory held before, then the names that stand as themselves, then
// aliases in host-name order, each taking the next free number of its stem.
//
// An alias's base shrinks as its number grows (FILE00~9, FILE0~10, FILE~100), so stems meet in
// the aliases of a shorter base: FILE00 and FILE01 both make FILE~100.TXT. For each such alias
// base the assignment remembers the number below which every alias of it is taken, and each
// stem the number below which all of its own are, so no number is tried twice whatever the
// stems share. The host names are sorted once: the aliases are given in that order, and the
// index of aliased entries by host name is that order too.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/files/names/dos_names.h"
#include "platform/files/names/name_keys.h"

namespace files {

namespace {

constexpr int largest_alias_number = 9999999;

enum class Claim : uint8_t {
    none,      // no short name yet
    proposed,  // its own name in upper case, unless a kept name holds it
    kept,      // the short name the directory held before, which it also proposed
    moved,     // the short name the directory held before, another than it proposed
    aliased,   // given an alias, which is not its name in upper case
};

// The name and extension of a stem side by side, NUL padded, so equal stems have equal keys.
using StemKey = std::array<char, 9>;

StemKey stem_key(const AliasStem& stem) {
    StemKey key{};
    std::memcpy(key.data(), stem.base.data(), std::min<size_t>(stem.base.size(), 6));
    std::memcpy(key.data() + 6, stem.ext.data(), std::min<size_t>(stem.ext.size(), 3));
    return key;
}

size_t stem_base_size(const StemKey& stem) {
    size_t size = 0;
    while (size < 6 && stem[size] != '\0') ++size;
    return size;
}

int digits_of(int number) {
    int digits = 1;
    for (long long ten = 10; number >= ten; ten *= 10) ++digits;
    return digits;
}

int smallest_of(int digits) {
    int number = 1;
    for (int i = 1; i < digits; ++i) number *= 10;
    return number;
}

// The alias of a stem with a number: as make_alias gives it, without a string on the way.
NameKey alias_key(const StemKey& stem, int number, int digits) {
    NameKey key{};
    size_t base = std::min(stem_base_size(stem), static_cast<size_t>(7 - digits));
    std::memcpy(key.data(), stem.data(), base);
    size_t at = base;
    key[at++] = '~';
    for (int i = digits - 1; i >= 0; --i, number /= 10) {
        key[at + static_cast<size_t>(i)] = static_cast<char>('0' + number % 10);
    }
    at += static_cast<size_t>(digits);
    if (stem[6] != '\0') {
        key[at++] = '.';
        for (size_t i = 6; i < 9 && stem[i] != '\0'; ++i) key[at++] = stem[i];
    }
    return key;
}

// An alias base: the alias of the smallest number of its width, which no other base makes.
NameKey alias_base(const StemKey& stem, int digits) {
    return alias_key(stem, smallest_of(digits), digits);
}

// Equality of fixed keys of up to sixteen bytes, in two loads of each.
template <size_t size>
bool same_key(const std::array<char, size>& a, const std::array<char, size>& b) {
    static_assert(size > 8 && size <= 16);
    uint64_t a_head = 0;
    uint64_t b_head = 0;
    uint64_t a_tail = 0;
    uint64_t b_tail = 0;
    std::memcpy(&a_head, a.data(), 8);
    std::memcpy(&b_head, b.data(), 8);
    std::memcpy(&a_tail, a.data() + 8, size - 8);
    std::memcpy(&b_tail, b.data() + 8, size - 8);
    return a_head == b_head && a_tail == b_tail;
}

template <size_t size>
uint64_t bytes_hash(const std::array<char, size>& key) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// A number for each key met, open addressed; the key of NUL bytes alone marks a free place.
template <typename Key>
class NumberTable {
  public:
    explicit NumberTable(int first) : first_(first) {}

    // The key's number, the first one for a key not met before. Valid until the next call.
    int& operator[](const Key& key) {
        if (2 * (count_ + 1) > places_.size()) grow();
        Place& place = places_[place_of(key)];
        if (same_key(place.key, Key{})) {
            place = {key, first_};
            ++count_;
        }
        return place.number;
    }

  private:
    struct Place {
        Key key{};
        int number = 0;
    };

    size_t place_of(const Key& key) const {
        size_t mask = places_.size() - 1;
        size_t place = bytes_hash(key) & mask;
        while (!same_key(places_[place].key, Key{}) && !same_key(places_[place].key, key)) {
            place = (place + 1) & mask;
        }
        return place;
    }

    void grow() {
        std::vector<Place> old = std::move(places_);
        places_.assign(std::max<size_t>(64, 2 * old.size()), Place{});
        for (const Place& place : old) {
            if (!same_key(place.key, Key{})) places_[place_of(place.key)] = place;
        }
    }

    int first_;
    size_t count_ = 0;
    std::vector<Place> places_;
};

}  // namespace

class NameAssignment {
  public:
    NameAssignment(Names& names, const Names* previous) : names_(names), previous_(previous) {}

    void run(HostNames host_names) {
        take_hosts(std::move(host_names));
        propose_own_names();
        bool moved = false;
        if (previous_ != nullptr && previous_->size() > 0) moved = keep_previous_names();
        if (release_lost_names()) {
            give_aliases();
            moved = true;
        }
        index_aliased(moved);
    }

  private:
    std::vector<Names::Slot>& slots() { return names_.slots_; }
    const char* host_bytes(size_t index) const {
        return names_.hosts_.data() + names_.slots_[index].host;
    }
    std::string_view host(size_t index) const { return host_bytes(index); }

    // Host names hold no NUL, so their bytes compare as their NUL-ended forms do.
    bool host_less(uint32_t a, uint32_t b) const {
        return std::strcmp(host_bytes(a), host_bytes(b)) < 0;
    }

    // Each host name gets its slot, and a valid 8.3 name proposes itself in upper case.
    void take_hosts(HostNames host_names) {
        names_.hosts_ = std::move(host_names.bytes);
        slots().reserve(host_names.count);
        const std::string& bytes = names_.hosts_;
        std::string upper;
        for (size_t at = 0; at < bytes.size();) {
            std::string_view name(bytes.data() + at);
            Names::Slot slot{static_cast<uint32_t>(at), {}};
            if (is_plain_short_name(name, upper)) slot.short_name = make_key(upper);
            slots().push_back(slot);
            at += name.size() + 1;
        }
        claims_.assign(slots().size(), Claim::none);
    }

    void sort_slots() {
        std::sort(slots().begin(), slots().end(), [](const Names::Slot& a, const Names::Slot& b) {
            return key_less(a.short_name, b.short_name);
        });
    }

    // Of names that differ only in case, only the one already in upper case keeps its
    // proposal. Leaves the slots sorted by the proposals, those without one first.
    void propose_own_names() {
        auto proposing = std::partition(slots().begin(), slots().end(), [](const Names::Slot& s) {
            return key_empty(s.short_name);
        });
        std::sort(proposing, slots().end(), [](const Names::Slot& a, const Names::Slot& b) {
            return key_less(a.short_name, b.short_name);
        });
        size_t first_proposal = static_cast<size_t>(proposing - slots().begin());
        for (size_t i = first_proposal; i < slots().size(); ++i) claims_[i] = Claim::proposed;
        for (size_t first = first_proposal; first < slots().size();) {
            size_t end = first + 1;
            while (end < slots().size() && slots()[end].short_name == slots()[first].short_name) {
                ++end;
            }
            for (size_t i = first; end - first > 1 && i < end; ++i) {
                if (!is_spelled(host(i), key_text(slots()[i].short_name))) {
                    claims_[i] = Claim::none;
                }
            }
            first = end;
        }
    }

    // Names the directory held before keep their short names, and a proposal that one of them
    // holds is withdrawn. True when a short name changed.
    bool keep_previous_names() {
        struct Change {
            size_t slot;
            NameKey short_name;
        };
        std::vector<Change> changes;
        for (size_t i = 0; i < slots().size(); ++i) {
            std::optional<ShortName> before = previous_->find_host(host(i));
            if (!before) continue;
            NameKey key = make_key(before->short_name);
            claims_[i] = key == slots()[i].short_name ? Claim::kept : Claim::moved;
            if (claims_[i] == Claim::moved) changes.push_back({i, key});
        }
        // The slots are still in the order of their proposals: an equal one stands beside.
        for (size_t i = 0; i < slots().size(); ++i) {
            if (claims_[i] == Claim::kept) withdraw_proposals(slots()[i].short_name, i);
        }
        for (const Change& change : changes) {
            size_t at = names_.lower_bound_short(change.short_name);
            withdraw_proposals(change.short_name, at);
        }
        for (const Change& change : changes) slots()[change.slot].short_name = change.short_name;
        return !changes.empty();
    }

    // Withdraws the proposals of a short name, which stand together around the slot at.
    void withdraw_proposals(const NameKey& key, size_t at) {
        size_t first = at;
        while (first > 0 && slots()[first - 1].short_name == key) --first;
        for (size_t i = first; i < slots().size() && slots()[i].short_name == key; ++i) {
            if (claims_[i] == Claim::proposed) claims_[i] = Claim::none;
        }
    }

    // Clears the short names of the entries left without a claim; true when there are any.
    bool release_lost_names() {
        bool any = false;
        for (size_t i = 0; i < slots().size(); ++i) {
            if (claims_[i] != Claim::none) continue;
            slots()[i].short_name = NameKey{};
            any = true;
        }
        return any;
    }

    // Every entry without a short name gets the next free number of its stem, in host order.
    // The entries waiting for one are moved to the front of the slots and sorted there.
    void give_aliases() {
        waiting_ = gather_waiting();
        sort_waiting_by_host();
        make_taken();
        NumberTable<StemKey> stems(1);  // every alias of the stem below its number is taken
        NumberTable<NameKey> bases(0);  // every alias of the base below its number is taken
        for (uint32_t index = 0; index < waiting_; ++index) {
            // The host names lie in the order they were read: each is asked for early.
            if (index + 16 < waiting_) __builtin_prefetch(host_bytes(index + 16));
            StemKey stem = stem_key(alias_stem(host(index)));
            give_alias(index, stem, stems[stem], bases);
        }
        taken_ = {};
    }

    // Puts the slots without a claim first, their claims with them; returns how many.
    uint32_t gather_waiting() {
        size_t first = 0;
        size_t end = slots().size();
        while (true) {
            while (first < end && claims_[first] == Claim::none) ++first;
            while (first < end && claims_[end - 1] != Claim::none) --end;
            if (first >= end) break;
            std::swap(slots()[first], slots()[end - 1]);
            std::swap(claims_[first], claims_[end - 1]);
        }
        return static_cast<uint32_t>(first);
    }

    // Sorts the waiting slots by host name. The names share a first part often (IMG_2023...),
    // so each slot is sorted by the twelve bytes that follow what all of them share, held for
    // the while in its empty short name, and only names equal in those are compared further:
    // most comparisons look at no host name.
    void sort_waiting_by_host() {
        if (waiting_ == 0) return;
        std::string_view shared = host(0);
        for (uint32_t index = 0; index < waiting_; ++index) {
            const char* bytes = host_bytes(index);
            size_t same = 0;
            while (same < shared.size() && bytes[same] == shared[same]) ++same;
            shared = shared.substr(0, same);
        }
        size_t from = shared.size();
        for (uint32_t index = 0; index < waiting_; ++index) {
            const char* bytes = host_bytes(index) + from;
            NameKey& key = slots()[index].short_name;
            for (size_t i = 0; i < key.size() && bytes[i] != '\0'; ++i) key[i] = bytes[i];
        }
        const char* hosts = names_.hosts_.data();
        auto end = slots().begin() + waiting_;
        std::sort(slots().begin(), end, [hosts, from](const Names::Slot& a, const Names::Slot& b) {
            if (key_less(a.short_name, b.short_name)) return true;
            if (key_less(b.short_name, a.short_name)) return false;
            // Equal keys of names that ended within them are the same name; others go on.
            if (a.short_name.back() == '\0') return false;
            return std::strcmp(hosts + a.host + from + 12, hosts + b.host + from + 12) < 0;
        });
        for (auto slot = slots().begin(); slot != end; ++slot) slot->short_name = NameKey{};
    }

    // The first number of the stem whose alias is free, each tried once at most: a number
    // below what the stem, or the alias base it makes at that width, has passed is taken.
    void give_alias(uint32_t index, const StemKey& stem, int& next, NumberTable<NameKey>& bases) {
        int number = next;
        while (number <= largest_alias_number) {
            int digits = digits_of(number);
            int& base_next = bases[alias_base(stem, digits)];
            number = std::max(number, base_next);
            if (digits_of(number) != digits) continue;
            NameKey alias = alias_key(stem, number, digits);
            base_next = ++number;
            if (taken(alias)) continue;
            slots()[index].short_name = alias;
            if (aliased(index)) claims_[index] = Claim::aliased;
            break;
        }
        next = number;
    }

    // The short names in use before any alias is given that an alias could be: those with a
    // tilde, as an open-addressed set of slot indices. An alias given meanwhile is never tried
    // again, since every later try of its base starts past its number.
    void make_taken() {
        auto could_be_alias = [](const NameKey& key) {
            return std::memchr(key.data(), '~', key.size()) != nullptr;
        };
        size_t count = 0;
        for (const Names::Slot& slot : slots()) count += could_be_alias(slot.short_name) ? 1 : 0;
        size_t capacity = 16;
        while (capacity < 2 * count) capacity *= 2;
        taken_.assign(capacity, empty_place);
        for (size_t i = 0; i < slots().size(); ++i) {
            if (could_be_alias(slots()[i].short_name)) take(static_cast<uint32_t>(i));
        }
    }

    size_t place_of(const NameKey& key) const {
        size_t mask = taken_.size() - 1;
        size_t place = bytes_hash(key) & mask;
        while (taken_[place] != empty_place && !same_key(slots_at(taken_[place]), key)) {
            place = (place + 1) & mask;
        }
        return place;
    }

    const NameKey& slots_at(uint32_t index) const { return names_.slots_[index].short_name; }
    bool taken(const NameKey& key) const { return taken_[place_of(key)] != empty_place; }
    void take(uint32_t index) { taken_[place_of(slots_at(index))] = index; }

    // Not its host name in upper case, read from the NUL-ended bytes without measuring them
    // while they are ASCII.
    bool aliased(uint32_t index) const {
        const char* bytes = host_bytes(index);
        std::string_view short_name = key_text(slots_at(index));
        for (size_t i = 0; i < short_name.size(); ++i) {
            char c = bytes[i];
            if (c == '\0') return true;
            if (static_cast<unsigned char>(c) >= 0x80 ||
                static_cast<unsigned char>(short_name[i]) >= 0x80) {
                return !upper_cases_to(host(index), short_name);
            }
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != short_name[i]) return true;
        }
        return bytes[short_name.size()] != '\0';
    }

    // The entries that are not their host name in upper case, in host-name order: those given
    // an alias already stand in that order, first. When short names moved, the slots are sorted by
    // them again, each aliased slot carrying its place in that order instead of its host name
    // meanwhile; entries left without a name (more than ten million of one stem) are dropped.
    void index_aliased(bool moved) {
        std::vector<uint32_t> others;
        for (size_t i = 0; i < slots().size(); ++i) {
            uint32_t index = static_cast<uint32_t>(i);
            // Proposed and kept names are their own names in upper case; aliases just given
            // are marked.
            if (claims_[i] == Claim::moved && aliased(index)) others.push_back(index);
        }
        std::sort(others.begin(), others.end(),
                  [this](uint32_t a, uint32_t b) { return host_less(a, b); });
        std::vector<uint32_t>& order = names_.aliased_;
        order.clear();
        size_t given_count = static_cast<size_t>(
            std::count(claims_.begin(), claims_.begin() + waiting_, Claim::aliased));
        order.reserve(others.size() + given_count);
        uint32_t given = 0;
        auto other = others.begin();
        while (given < waiting_ || other != others.end()) {
            if (given < waiting_ && claims_[given] != Claim::aliased) {
                ++given;
            } else if (other == others.end() || (given < waiting_ && host_less(given, *other))) {
                order.push_back(given++);
            } else {
                order.push_back(*other++);
            }
        }
        if (!moved) return;

        constexpr uint32_t carries_place = uint32_t{1} << 31;
        assert(names_.hosts_.size() < carries_place);
        for (size_t place = 0; place < order.size(); ++place) {
            Names::Slot& slot = slots()[order[place]];
            order[place] = slot.host;
            slot.host = static_cast<uint32_t>(place) | carries_place;
        }
        sort_slots();
        auto named = std::find_if(slots().begin(), slots().end(), [](const Names::Slot& slot) {
            return !key_empty(slot.short_name);
        });
        slots().erase(slots().begin(), named);
        for (size_t i = 0; i < slots().size(); ++i) {
            Names::Slot& slot = slots()[i];
            if ((slot.host & carries_place) == 0) continue;
            uint32_t place = slot.host & ~carries_place;
            slot.host = order[place];
            order[place] = static_cast<uint32_t>(i);
        }
    }

    static constexpr uint32_t empty_place = UINT32_MAX;

    Names& names_;
    const Names* previous_;
    std::vector<Claim> claims_;    // by slot
    uint32_t waiting_ = 0;         // the first slots, in host-name order, are those given aliases
    std::vector<uint32_t> taken_;  // while aliases are given
};

std::shared_ptr<Names> assign_short_names(const Names* previous, HostNames host_names) {
    auto names = std::make_shared<Names>();
    NameAssignment(*names, previous).run(std::move(host_names));
    return names;
}

std::shared_ptr<Names> assign_short_names(const Names* previous,
                                          const std::vector<std::string>& host_names) {
    HostNames reading;
    for (const std::string& host : host_names) reading.add(host);
    return assign_short_names(previous, std::move(reading));
}

void add_host_name(Names& names, std::string_view host) {
    if (names.find_host(host)) return;
    std::string short_name;
    std::string plain;
    if (is_plain_short_name(host, plain) && !names.find_short(plain)) {
        // With that name free, a twin that upper-cases to it has an alias.
        if (is_spelled(host, plain) || !names.has_aliased_twin(plain)) short_name = plain;
    }
    AliasStem stem = alias_stem(host);
    for (int number = 1; short_name.empty() && number <= largest_alias_number; ++number) {
        std::string alias = make_alias(stem, number);
        if (!names.find_short(alias)) short_name = std::move(alias);
    }
    if (!short_name.empty()) names.insert(host, short_name);
}

void remove_host_name(Names& names, std::string_view host) {
    names.erase(host);
}

}  // namespace files
