#include "platform/files/short_names.h"

// The assignment works on the table's own slots and a byte of state per entry, with no string
// per entry: the names the directory held before, then the names that stand as themselves, then
// aliases in host-name order, each taking the next free number of its stem.
#include <algorithm>
#include <cstring>

#include "platform/files/dos_names.h"
#include "platform/files/name_keys.h"

namespace files {

namespace {

constexpr int largest_alias_number = 9999999;

enum class Claim : uint8_t {
    none,      // no short name yet
    proposed,  // its own name in upper case, unless a kept name holds it
    kept,      // the short name the directory held before, which it also proposed
    moved,     // the short name the directory held before, another than it proposed
};

// The name and extension of a stem side by side, NUL padded, so equal stems have equal keys.
using StemKey = std::array<char, 9>;

StemKey stem_key(const AliasStem& stem) {
    StemKey key{};
    std::memcpy(key.data(), stem.base.data(), std::min<size_t>(stem.base.size(), 6));
    std::memcpy(key.data() + 6, stem.ext.data(), std::min<size_t>(stem.ext.size(), 3));
    return key;
}

struct StemNumber {
    StemKey stem;
    int next = 1;  // the number to try first for the stem's next alias
};

uint64_t key_hash(const NameKey& key) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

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
        if (moved) sort_slots();
        auto named = std::find_if(slots().begin(), slots().end(), [](const Names::Slot& slot) {
            return !key_empty(slot.short_name);
        });
        slots().erase(slots().begin(), named);  // more than ten million names of one stem
        names_.index_aliased();
    }

  private:
    std::vector<Names::Slot>& slots() { return names_.slots_; }
    std::string_view host(size_t index) const { return names_.host_of(names_.slots_[index]); }

    void take_hosts(HostNames host_names) {
        names_.hosts_ = std::move(host_names.bytes);
        slots().reserve(host_names.count);
        const std::string& bytes = names_.hosts_;
        for (size_t at = 0; at < bytes.size(); at += std::strlen(bytes.data() + at) + 1) {
            slots().push_back(Names::Slot{static_cast<uint32_t>(at), {}});
        }
        claims_.assign(slots().size(), Claim::none);
    }

    void sort_slots() {
        std::sort(slots().begin(), slots().end(), [](const Names::Slot& a, const Names::Slot& b) {
            return key_less(a.short_name, b.short_name);
        });
    }

    // Valid 8.3 names propose themselves in upper case; of names that differ only in case, only
    // the one already in upper case does. Leaves the slots sorted by the proposals.
    void propose_own_names() {
        std::string upper;
        for (Names::Slot& slot : slots()) {
            if (is_plain_short_name(names_.host_of(slot), upper)) slot.short_name = make_key(upper);
        }
        sort_slots();
        for (size_t i = 0; i < slots().size(); ++i) {
            if (!key_empty(slots()[i].short_name)) claims_[i] = Claim::proposed;
        }
        for (size_t first = 0; first < slots().size();) {
            size_t end = first + 1;
            while (end < slots().size() && slots()[end].short_name == slots()[first].short_name) {
                ++end;
            }
            for (size_t i = first; end - first > 1 && i < end; ++i) {
                if (host(i) != key_text(slots()[i].short_name)) claims_[i] = Claim::none;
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
    void give_aliases() {
        std::vector<uint32_t> waiting;
        for (size_t i = 0; i < slots().size(); ++i) {
            if (key_empty(slots()[i].short_name)) waiting.push_back(static_cast<uint32_t>(i));
        }
        std::sort(waiting.begin(), waiting.end(),
                  [this](uint32_t a, uint32_t b) { return host(a) < host(b); });
        std::vector<StemNumber> numbers = stem_numbers(waiting);
        make_taken();
        for (uint32_t index : waiting) {
            AliasStem stem = alias_stem(host(index));
            StemKey key = stem_key(stem);
            auto number = std::lower_bound(
                numbers.begin(), numbers.end(), key,
                [](const StemNumber& entry, const StemKey& k) { return entry.stem < k; });
            for (; number->next <= largest_alias_number; ++number->next) {
                NameKey alias = make_key(make_alias(stem, number->next));
                if (taken(alias)) continue;
                slots()[index].short_name = alias;
                take(index);
                break;
            }
        }
        taken_ = {};
    }

    std::vector<StemNumber> stem_numbers(const std::vector<uint32_t>& waiting) const {
        std::vector<StemNumber> numbers;
        numbers.reserve(waiting.size());
        for (uint32_t index : waiting) numbers.push_back({stem_key(alias_stem(host(index)))});
        std::sort(numbers.begin(), numbers.end(),
                  [](const StemNumber& a, const StemNumber& b) { return a.stem < b.stem; });
        auto end =
            std::unique(numbers.begin(), numbers.end(),
                        [](const StemNumber& a, const StemNumber& b) { return a.stem == b.stem; });
        numbers.erase(end, numbers.end());
        return numbers;
    }

    // The short names in use, as an open-addressed set of slot indices.
    void make_taken() {
        size_t capacity = 16;
        while (capacity < 2 * slots().size()) capacity *= 2;
        taken_.assign(capacity, empty_place);
        for (size_t i = 0; i < slots().size(); ++i) {
            if (!key_empty(slots()[i].short_name)) take(static_cast<uint32_t>(i));
        }
    }

    size_t place_of(const NameKey& key) const {
        size_t mask = taken_.size() - 1;
        size_t place = key_hash(key) & mask;
        while (taken_[place] != empty_place && slots_at(taken_[place]) != key) {
            place = (place + 1) & mask;
        }
        return place;
    }

    const NameKey& slots_at(uint32_t index) const { return names_.slots_[index].short_name; }
    bool taken(const NameKey& key) const { return taken_[place_of(key)] != empty_place; }
    void take(uint32_t index) { taken_[place_of(slots_at(index))] = index; }

    static constexpr uint32_t empty_place = UINT32_MAX;

    Names& names_;
    const Names* previous_;
    std::vector<Claim> claims_;    // by slot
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
        if (host == plain || !names.has_aliased_twin(plain)) short_name = plain;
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
