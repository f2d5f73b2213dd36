#include "platform/files/short_names.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/files/dos_names.h"

namespace files {

namespace {

constexpr char non_ascii = '\x01';  // stands for one non-ASCII character while a stem is made
constexpr int largest_alias_number = 9999999;

// Length of the UTF-8 sequence at the start of text, 0 when it is not a valid one.
size_t utf8_length(std::string_view text) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// The name with each non-ASCII character (or invalid byte) as one placeholder, spaces removed.
std::string simplified(std::string_view host_name) {
    std::string text;
    for (size_t i = 0; i < host_name.size();) {
        unsigned char c = static_cast<unsigned char>(host_name[i]);
        if (c < 0x80) {
            if (c != ' ') text += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t length = utf8_length(host_name.substr(i));
        text += non_ascii;
        i += length == 0 ? 1 : length;
    }
    return text;
}

char alias_char(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return is_dos_name_char(static_cast<unsigned char>(c)) ? c : '_';
}

std::string alias_field(std::string_view text, size_t width) {
    std::string field;
    for (char c : text) {
        if (field.size() == width) break;
        if (c != '.') field += alias_char(c);
    }
    return field;
}

}  // namespace

const ShortName* Names::find_short(std::string_view short_name) const {
    auto it = std::lower_bound(
        entries.begin(), entries.end(), short_name,
        [](const ShortName& entry, std::string_view key) { return entry.short_name < key; });
    return it != entries.end() && it->short_name == short_name ? &*it : nullptr;
}

const ShortName* Names::find_host(std::string_view host) const {
    for (const ShortName& entry : entries) {
        if (entry.host == host) return &entry;
    }
    return nullptr;
}

AliasStem alias_stem(std::string_view host_name) {
    std::string text = simplified(host_name);
    size_t first = text.find_first_not_of('.');
    text.erase(0, first == std::string::npos ? text.size() : first);
    size_t last_dot = text.rfind('.');
    AliasStem stem;
    if (last_dot == std::string::npos) {
        stem.base = alias_field(text, 6);
    } else {
        stem.base = alias_field(std::string_view(text).substr(0, last_dot), 6);
        stem.ext = alias_field(std::string_view(text).substr(last_dot + 1), 3);
    }
    if (stem.base.empty()) stem.base.assign(1, '_');
    return stem;
}

std::string make_alias(const AliasStem& stem, int number) {
    std::string suffix = std::to_string(number);
    suffix.insert(suffix.begin(), '~');
    std::string alias = stem.base.substr(0, suffix.size() < 8 ? 8 - suffix.size() : 0);
    alias += suffix;
    if (!stem.ext.empty()) {
        alias += '.';
        alias += stem.ext;
    }
    return alias;
}

std::shared_ptr<Names> assign_short_names(const Names* previous,
                                          std::vector<std::string> host_names) {
    std::sort(host_names.begin(), host_names.end());
    std::vector<std::string> shorts(host_names.size());
    std::unordered_set<std::string> taken;
    taken.reserve(host_names.size());

    // 1. Names the directory held before keep their short names.
    if (previous != nullptr && !previous->entries.empty()) {
        std::unordered_map<std::string_view, std::string_view> before;
        before.reserve(previous->entries.size());
        for (const ShortName& entry : previous->entries)
            before.emplace(entry.host, entry.short_name);
        for (size_t i = 0; i < host_names.size(); ++i) {
            auto it = before.find(host_names[i]);
            if (it == before.end()) continue;
            shorts[i] = std::string(it->second);
            taken.insert(shorts[i]);
        }
    }

    // 2. Valid 8.3 names that no other entry shares ignoring case stand as themselves; of case
    //    twins, the one already written in upper case does.
    std::vector<std::string> plain(host_names.size());
    std::unordered_map<std::string, int> plain_count;
    for (size_t i = 0; i < host_names.size(); ++i) {
        if (is_plain_short_name(host_names[i], plain[i])) ++plain_count[plain[i]];
    }
    for (size_t i = 0; i < host_names.size(); ++i) {
        if (!shorts[i].empty() || plain[i].empty()) continue;
        if (plain_count[plain[i]] != 1 && host_names[i] != plain[i]) continue;
        if (taken.insert(plain[i]).second) shorts[i] = plain[i];
    }

    // 3. Every other name gets the next free number of its stem, in byte order.
    std::unordered_map<std::string, int> next_number;
    for (size_t i = 0; i < host_names.size(); ++i) {
        if (!shorts[i].empty()) continue;
        AliasStem stem = alias_stem(host_names[i]);
        int& number = next_number.try_emplace(stem.base + "." + stem.ext, 1).first->second;
        for (; number <= largest_alias_number; ++number) {
            std::string alias = make_alias(stem, number);
            if (taken.insert(alias).second) {
                shorts[i] = std::move(alias);
                break;
            }
        }
    }

    auto names = std::make_shared<Names>();
    names->entries.reserve(host_names.size());
    for (size_t i = 0; i < host_names.size(); ++i) {
        if (shorts[i].empty()) continue;  // more than ten million names of one stem
        names->entries.push_back(ShortName{std::move(host_names[i]), std::move(shorts[i])});
    }
    std::sort(names->entries.begin(), names->entries.end(),
              [](const ShortName& a, const ShortName& b) { return a.short_name < b.short_name; });
    return names;
}

namespace {

bool upper_cases_to(std::string_view host, std::string_view upper) {
    if (host.size() != upper.size()) return false;
    for (size_t i = 0; i < host.size(); ++i) {
        char c = host[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

}  // namespace

void add_host_name(Names& names, const std::string& host) {
    if (names.find_host(host) != nullptr) return;
    std::string short_name;
    std::string plain;
    if (is_plain_short_name(host, plain) && names.find_short(plain) == nullptr) {
        // A twin upper-cases to the same plain name.
        bool twin = false;
        for (const ShortName& entry : names.entries) {
            if (upper_cases_to(entry.host, plain)) {
                twin = true;
                break;
            }
        }
        if (!twin || host == plain) short_name = plain;
    }
    AliasStem stem = alias_stem(host);
    for (int number = 1; short_name.empty() && number <= largest_alias_number; ++number) {
        std::string alias = make_alias(stem, number);
        if (names.find_short(alias) == nullptr) short_name = std::move(alias);
    }
    if (short_name.empty()) return;
    auto at = std::lower_bound(
        names.entries.begin(), names.entries.end(), short_name,
        [](const ShortName& entry, const std::string& key) { return entry.short_name < key; });
    names.entries.insert(at, ShortName{host, std::move(short_name)});
}

void remove_host_name(Names& names, const std::string& host) {
    auto& entries = names.entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&host](const ShortName& entry) { return entry.host == host; }),
                  entries.end());
}

}  // namespace files
