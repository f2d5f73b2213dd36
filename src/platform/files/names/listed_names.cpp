/*
 * Keeps listed host names in two generations of maps, so old entries are dropped in bulk with no
 * age kept per name.
 */
#include "platform/files/names/listed_names.h"

#include "platform/files/names/dos_names.h"

namespace files {

std::string typed_host_name(std::string_view short_name) {
    std::string lower(short_name);
    for (char& c : lower) c = static_cast<char>(dos_lower(static_cast<unsigned char>(c)));
    return host_spelling(lower);
}

void ListedNames::record(std::string_view short_view, std::string_view host_name) {
    std::string short_name(short_view);
    if (host_name == typed_host_name(short_name)) {
        // Left in either map, an earlier listing's host name would still be found.
        if (!recent_.empty()) recent_.erase(short_name);
        if (!older_.empty()) older_.erase(short_name);
        return;
    }
    // Overwriting a name already in recent_ needs no room, so only a new one starts a generation,
    // which discards the former older_.
    if (recent_.size() >= generation_size && recent_.find(short_name) == recent_.end()) {
        older_ = std::move(recent_);
        recent_.clear();
    }
    recent_[short_name] = std::string(host_name);
}

const std::string* ListedNames::find(const std::string& short_name) const {
    // recent_ goes first because older_ may hold an outdated host name for the same key.
    if (auto it = recent_.find(short_name); it != recent_.end()) return &it->second;
    if (auto it = older_.find(short_name); it != older_.end()) return &it->second;
    return nullptr;
}

void ListedNames::clear() {
    recent_.clear();
    older_.clear();
}

}  // namespace files
