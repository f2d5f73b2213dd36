/*
 * Runs DOS find first and find next over the short-name tables of host directories. A first search
 * resolves the path, builds a Search, delivers one match into the caller's find buffer and only
 * then keeps the Search in the state. Find next gets back to it through the serial number in that
 * buffer, so the program must leave those bytes alone between calls. Both share one path of
 * delivery: dot entries, then names filtered by pattern and attributes, then the buffer layout.
 */
#include "platform/files/searches.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/files/entries/dos_time.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/state.h"

namespace files {

namespace {

constexpr int serial_offset = 13;  // in the reserved bytes: the search's serial number, 4 bytes
constexpr uint8_t searched_bits = hidden | system | directory;

void put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Lowest byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34 12, and get32
// reads it back the same way.
void put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// What one match shows the program, gathered before any byte of the buffer is written, so a search
// that ends without a match leaves the buffer as it was.
struct Found {
    uint8_t attributes = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    uint64_t size = 0;
    std::string name;  // with its dot
};

// The drive is stored counting from 1, so A (0) becomes 1. The pattern starts at byte 1 and must
// end before the mask at byte 12, with the serial right behind it.
void fill_buffer(uint8_t* buffer, const Search& search, const Found& found) {
    std::memset(buffer, 0, find_size_high + 4);
    buffer[0] = static_cast<uint8_t>(search.drive + 1);
    std::memcpy(buffer + 1, search.pattern.data(), search.pattern.size());
    buffer[12] = search.mask;
    put32(buffer + serial_offset, search.serial);
    buffer[find_attrib] = found.attributes;
    put16(buffer + find_time, found.time);
    put16(buffer + find_date, found.date);
    // A size is split in two halves: 5 GiB (0x140000000) gives 0x40000000 here and 1 in the high
    // part.
    put32(buffer + find_size, static_cast<uint32_t>(found.size));
    put32(buffer + find_size_high, static_cast<uint32_t>(found.size >> 32));
    std::memcpy(buffer + find_name, found.name.data(), std::min<size_t>(found.name.size(), 12));
}

Found found_from(const EntryFacts& facts, std::string name) {
    Found found;
    found.attributes = facts.attributes;
    PackedTime packed = pack_time(facts.modified);
    found.date = packed.date;
    found.time = packed.time;
    found.size = facts.regular ? facts.size : 0;
    found.name = std::move(name);
    return found;
}

// An entry is refused when it has a searched bit that the mask lacks. With only directory in the
// mask, a hidden directory leaves the hidden bit over and is skipped; other attributes, such as
// read-only, never exclude an entry.
bool wanted(const Search& search, uint8_t attributes) {
    return (attributes & searched_bits & ~search.mask) == 0;
}

// "." or "..", when the search is in a sub-directory and asks for directories.
bool next_dot(Search& search, Found& found) {
    while (search.dots_given < 2) {
        const char* name = search.dots_given == 0 ? "." : "..";
        const std::string& host =
            search.dots_given == 0 ? search.host_directory : search.parent_host;
        // Counted before the checks below, so a dot entry that is skipped is not tried again and
        // the loop ends after two.
        ++search.dots_given;
        if (search.parent_host.empty() || (search.mask & directory) == 0) continue;
        if (!fcb_match(search.pattern, fcb_form(name))) continue;
        struct stat status {};
        if (stat(host.c_str(), &status) != 0) continue;
        EntryFacts facts;
        facts.attributes = directory;
        facts.modified = status.st_mtim.tv_sec;
        found = found_from(facts, name);
        return true;
    }
    return false;
}

// The entry at index of the search's names (size() for one found by its host name).
bool take_entry(FilesState& state, Search& search, size_t index, const ShortName& entry,
                Found& found) {
    // Facts gathered ahead are used only while the lookahead exists; forget_lookaheads drops it
    // when the directory changes, and the entry is then looked at afresh.
    bool ahead = search.lookahead && index < search.lookahead->count();
    EntryFacts facts =
        ahead ? search.lookahead->take(index) : look_at_entry(search.host_directory, entry);
    if (!facts.present) return false;  // gone since the reading
    if (!wanted(search, facts.attributes)) return false;
    found = found_from(facts, std::string(entry.short_name));
    state.listed.record(entry.short_name, entry.host);
    return true;
}

// The names are shared with the directory's table, which copies them before a change while a
// search holds them. An index therefore keeps its meaning from one call to the next.
bool next_entry(FilesState& state, Search& search, Found& found) {
    const Names& names = *search.names;
    if (search.exact) {
        if (search.next_entry > 0) return false;
        // An exact search has one candidate, so it is marked as used up before the lookup,
        // whatever comes of it.
        search.next_entry = 1;
        if (search.exact_host.empty()) return false;
        std::optional<ShortName> entry = names.find_host(search.exact_host);
        return entry && take_entry(state, search, names.size(), *entry, found);
    }
    while (search.next_entry < names.size()) {
        // Advanced before the tests, so the next call resumes behind this entry. If entry 1 of 0
        // to 2 is refused, the first call gives 0 and the second gives 2.
        size_t index = search.next_entry++;
        ShortName entry = names[index];
        if (!fcb_match(search.pattern, fcb_form(entry.short_name))) continue;
        if (take_entry(state, search, index, entry, found)) return true;
    }
    return false;
}

bool deliver(FilesState& state, Search& search, uint8_t* buffer) {
    Found found;
    if (!next_dot(search, found) && !next_entry(state, search, found)) return false;
    fill_buffer(buffer, search, found);
    return true;
}

// A serial that belongs to no open search, 0 included, removes nothing.
void end_search(FilesState& state, uint32_t serial) {
    auto& searches = state.searches.open;
    searches.erase(std::remove_if(searches.begin(), searches.end(),
                                  [serial](const Search& s) { return s.serial == serial; }),
                   searches.end());
}

// This search is never kept: its serial stays 0, which find next refuses, so the label is given
// once.
Error find_label(FilesState& state, int drive, uint8_t* buffer) {
    const std::string& label = state.paths.drives[drive].label;
    if (label.empty()) return no_more_files;
    Search search;
    search.drive = drive;
    search.mask = volume_label;
    search.pattern.fill('?');
    Found found;
    found.attributes = volume_label;
    found.name = label_entry_name(label);
    fill_buffer(buffer, search, found);
    return ok;
}

}  // namespace

// An 11-character label such as "MY BIG DISK" becomes "MY BIG D.ISK"; characters after the
// eleventh are dropped.
std::string label_entry_name(const std::string& label) {
    if (label.size() <= 8) return label;
    return label.substr(0, 8) + "." + label.substr(8, 3);
}

Error find_first_entry(FilesState& state, const std::string& pattern, uint16_t mask,
                       uint8_t* find_buffer) {
    end_search(state, get32(find_buffer + serial_offset));
    // A listing shows its directory in place of the current one, whose table may go first.
    bool listing = has_wildcards(pattern) && mask != volume_label;
    std::string replaced =
        listing ? state.paths.drives[state.paths.current_drive].current_host : "";
    start_listing(state.paths.tables, replaced);
    PathEntry entry;
    Error resolved = resolve_entry(state.paths, pattern, Access::reading, true, entry);
    // Cleared before the result is checked, so a failed resolution does not leave the current
    // directory marked as replaced.
    start_listing(state.paths.tables, "");
    if (resolved != ok) return resolved;
    if (mask == volume_label) return find_label(state, entry.directory.drive, find_buffer);
    if (entry.last.empty()) return no_more_files;

    Search search;
    search.serial = ++state.searches.last_serial;
    // Serial 0 means no search, so when the counter wraps from 0xFFFFFFFF to 0 the next search
    // takes 1.
    if (search.serial == 0) search.serial = ++state.searches.last_serial;
    search.drive = entry.directory.drive;
    search.host_directory = entry.directory.host;
    if (!entry.directory.dos.empty()) {
        size_t slash = entry.directory.host.rfind('/');
        bool parent_is_root = entry.directory.dos.size() == 1;
        // Below the first level the parent is the host path cut at its last slash: "/c/GAMES/DOOM"
        // gives "/c/GAMES". In a root it stays empty, which keeps next_dot from giving any dots.
        search.parent_host = parent_is_root ? state.paths.drives[search.drive].root
                                            : entry.directory.host.substr(0, slash);
    }
    search.mask = static_cast<uint8_t>(mask);
    // The name is empty for "." and "..", so their pattern comes from the component as written.
    search.pattern = fcb_form(entry.is_dot() ? entry.last : entry.name);
    search.exact = !entry.is_dot() && !has_wildcards(entry.name);
    if (search.exact && entry.found) search.exact_host = entry.found->host;
    if (entry.is_dot()) {
        if (directory_names(state.paths.tables, search.host_directory, entry.names) != ok) {
            return path_not_found;
        }
    }
    search.names = entry.names;
    if (listing && !search.exact) note_listed(state.paths.tables, search.host_directory, replaced);
    if (!search.exact) {
        search.lookahead =
            EntryLookahead::start(search.names, search.host_directory, search.pattern);
    }
    if (!deliver(state, search, find_buffer)) return no_more_files;
    // The oldest search makes room, and a find next on its buffer then reports no more files. A
    // search without a first match has already returned and pushes nobody out.
    if (state.searches.open.size() >= most_searches)
        state.searches.open.erase(state.searches.open.begin());
    state.searches.open.push_back(std::move(search));
    return ok;
}

// Only the serial is read from the buffer; pattern, mask and position come from the kept search.
// One that runs out is removed, so asking again gives the same answer.
Error find_next_entry(FilesState& state, uint8_t* find_buffer) {
    uint32_t serial = get32(find_buffer + serial_offset);
    auto it = std::find_if(state.searches.open.begin(), state.searches.open.end(),
                           [serial](const Search& s) { return serial != 0 && s.serial == serial; });
    if (it == state.searches.open.end()) return no_more_files;
    if (deliver(state, *it, find_buffer)) return ok;
    state.searches.open.erase(it);
    return no_more_files;
}

}  // namespace files
