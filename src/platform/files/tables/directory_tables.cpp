#include "platform/files/tables/directory_tables.h"

// A table whose directory is watched stands while the watch reports no change but the ones this
// process noted itself: the kernel queues the report of a change before the call that makes it
// returns, so when this process notes its own change the report is already waiting, and any
// report beyond those, or a noted change whose report never came, is another program's doing.
//
// Without a watch, the modification time decides. It has the granularity of the kernel's coarse
// clock, so a change made in the same tick as a reading would keep the time stamp the reading
// saw. A table read in the tick of its directory's last change is therefore not trusted and is
// read again when it is next used in a later tick; within the tick of its reading it stands, so
// creating many files in a row does not read the directory again for each of them. Another
// program's change in that tick is seen one tick later.
#include <dirent.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/files/host_errors.h"
#include "platform/files/names/unfinished_copies.h"

namespace files {

namespace {

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The names of a directory. A large directory's size is about the bytes of its entries on most
// file systems, so that much room is taken at once: room never written costs no memory, and the
// names are not copied as they grow.
Error read_host_names(DIR* directory, off_t directory_size, HostNames& host_names) {
    constexpr off_t large = off_t{64} << 10;
    constexpr off_t largest_guess = off_t{64} << 20;
    if (directory_size > large) {
        host_names.bytes.reserve(static_cast<size_t>(std::min(directory_size, largest_guess)));
    }
    errno = 0;
    while (dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        if (name[0] == '.' && is_unfinished_name(name)) continue;
        host_names.add(name);
    }
    int read_error = errno;
    return read_error == 0 ? ok : dos_path_error(read_error);
}

timespec coarse_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

using DirectoryKey = std::pair<dev_t, ino_t>;

DirectoryKey key_of(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

// One report of a table's watch: a change this process noted is crossed off; any other change
// means the table is read again.
void take_report(DirectoryTable& table, const WatchEvent& event) {
    bool added = event.report == WatchReport::added;
    auto own = std::find_if(table.own_changes.begin(), table.own_changes.end(),
                            [&](const OwnChange& change) {
                                return change.added == added && change.host_name == event.name;
                            });
    if (own == table.own_changes.end()) {
        table.changed_elsewhere = true;
        return;
    }
    table.own_changes.erase(own);
}

// After reports were lost, even that of a watch's end, every watched table is read again under
// a new watch.
void end_all_watches(DirectoryTables& tables) {
    for (const auto& [watch, directory] : tables.watched) {
        end_watch(tables.watches, watch);
        auto it = tables.by_directory.find(directory);
        if (it == tables.by_directory.end()) continue;
        it->second.watch = -1;
        it->second.changed_elsewhere = true;
    }
    tables.watched.clear();
}

// One report on the watched directories.
void take_watch_report(DirectoryTables& tables, const WatchEvent& event) {
    if (event.report == WatchReport::lost) {
        end_all_watches(tables);
        return;
    }
    auto watched = tables.watched.find(event.watch);
    if (watched == tables.watched.end()) return;  // the watch of a table dropped
    auto it = tables.by_directory.find(watched->second);
    if (it == tables.by_directory.end()) return;
    DirectoryTable& table = it->second;
    if (event.report == WatchReport::ended) {
        table.watch = -1;
        table.changed_elsewhere = true;
        tables.watched.erase(watched);
    } else {
        take_report(table, event);
    }
}

// True when a table still gives its directory's entries.
bool is_current(const DirectoryTable& table, const struct stat& status,
                const timespec& reading_started) {
    if (!table.names || table.changed_elsewhere) return false;
    if (table.watch >= 0) return true;
    if (!same_time(table.modified, status.st_mtim)) return false;
    return table.trusted || same_time(table.checked, reading_started);
}

// The table of a directory this process has just changed, with its new time stamp; null when
// there is none. Another change may share that time stamp, so the table is trusted no longer
// by the clock; a watched table awaits the report of the change.
DirectoryTable* changed_table(DirectoryTables& tables, const std::string& host_directory,
                              OwnChange change) {
    struct stat status {};
    auto it = tables.by_directory.end();
    if (host_directory == tables.last_directory) {
        it = tables.by_directory.find(tables.last_key);
        if (it != tables.by_directory.end() && it->second.watch < 0) it = tables.by_directory.end();
    }
    if (it == tables.by_directory.end()) {
        if (stat(host_directory.c_str(), &status) != 0) return nullptr;
        it = tables.by_directory.find(key_of(status));
    }
    if (it == tables.by_directory.end() || !it->second.names) return nullptr;
    DirectoryTable& table = it->second;
    timespec now = coarse_now();
    bool current = table.watch >= 0 ? !table.changed_elsewhere
                                    : table.trusted || same_time(table.checked, now);
    if (!current) {
        // The table is read again when next used and keeps the names of the entries still
        // there, which a first reading might not give: it must not be dropped before.
        table.reproducible = false;
        return nullptr;
    }
    if (table.watch >= 0) {
        if (table.own_changes.empty()) tables.awaiting_reports.push_back(it->first);
        table.own_changes.push_back(std::move(change));
        table.checked = now;
        table.version = ++tables.changes;
        return &table;
    }
    table.version = ++tables.changes;
    table.modified = status.st_mtim;
    table.trusted = false;
    table.checked = now;
    return &table;
}

// The table's names to change: its own when no search shares them, else a copy.
Names& own_names(DirectoryTable& table) {
    if (table.names.use_count() > 1) table.names = std::make_shared<Names>(*table.names);
    return *table.names;
}

// True for the table of a directory on screen that no listing is taking the place of.
bool is_shown(const DirectoryTables& tables, DirectoryKey directory) {
    return std::any_of(tables.shown.begin(), tables.shown.end(), [&](const ShownDirectory& shown) {
        return shown.key == directory && shown.host_directory != tables.replaced;
    });
}

// Drops the least recently used tables while those not on screen, nor being read, take more
// than the budget.
void trim_tables(DirectoryTables& tables, DirectoryKey reading) {
    using Entry = std::pair<uint64_t, DirectoryKey>;  // last use, directory
    std::vector<Entry> by_use;
    size_t total = 0;
    for (const auto& [directory, table] : tables.by_directory) {
        if (!table.names || directory == reading || is_shown(tables, directory)) continue;
        total += table.names->memory_bytes();
        by_use.push_back({table.last_use, directory});
    }
    if (total <= tables.budget_bytes) return;
    std::sort(by_use.begin(), by_use.end());
    bool dropped = false;
    for (const Entry& entry : by_use) {
        if (total <= tables.budget_bytes) break;
        auto it = tables.by_directory.find(entry.second);
        const DirectoryTable& table = it->second;
        if (!table.reproducible || table.names.use_count() > 1) continue;
        total -= table.names->memory_bytes();
        if (table.watch >= 0) {
            end_watch(tables.watches, table.watch);
            tables.watched.erase(table.watch);
        }
        tables.by_directory.erase(it);
        dropped = true;
    }
    // The memory of a large table goes back to the host, not kept for whatever comes next.
    if (dropped) malloc_trim(0);
}

// Reads a directory into its table, watching it first when it is not yet watched.
Error read_table(DirectoryTables& tables, const std::string& host_directory,
                 const timespec& reading_started, std::shared_ptr<const Names>& names) {
    DIR* directory = opendir(host_directory.c_str());
    if (directory == nullptr) return dos_path_error(errno);
    struct stat status {};
    if (fstat(dirfd(directory), &status) != 0 || !S_ISDIR(status.st_mode)) {
        closedir(directory);
        return path_not_found;
    }
    trim_tables(tables, key_of(status));
    DirectoryTable& table = tables.by_directory[key_of(status)];
    table.last_use = ++tables.uses;
    if (table.watch < 0) {
        table.watch = watch_directory(tables.watches, dirfd(directory));
        if (table.watch >= 0) tables.watched[table.watch] = key_of(status);
    }
    HostNames host_names;
    Error error = read_host_names(directory, status.st_size, host_names);
    closedir(directory);
    if (error != ok) return error;
    ++tables.readings;
    bool first_reading = !table.names || table.names->size() == 0;
    table.names = assign_short_names(table.names.get(), std::move(host_names));
    table.reproducible = first_reading || table.names->aliased_count() == 0;
    table.modified = status.st_mtim;
    table.trusted = earlier(status.st_mtim, reading_started);
    table.checked = reading_started;
    table.changed_elsewhere = false;
    table.own_changes.clear();
    table.version = ++tables.changes;
    tables.last_version = table.version;
    names = table.names;
    trim_tables(tables, key_of(status));
    return ok;
}

}  // namespace

void take_reports(DirectoryTables& tables) {
    take_watch_events(tables.watches,
                      [&](const WatchEvent& event) { take_watch_report(tables, event); });
    // A change this process noted was reported before it was noted; one still without its
    // report reached another directory than the table's.
    for (const DirectoryKey& directory : tables.awaiting_reports) {
        auto it = tables.by_directory.find(directory);
        if (it == tables.by_directory.end() || it->second.own_changes.empty()) continue;
        it->second.changed_elsewhere = true;
        it->second.own_changes.clear();
    }
    tables.awaiting_reports.clear();
}

Error directory_names(DirectoryTables& tables, const std::string& host_directory,
                      std::shared_ptr<const Names>& names, bool reports_taken) {
    timespec reading_started = coarse_now();
    struct stat status {};
    if (stat(host_directory.c_str(), &status) != 0) return dos_path_error(errno);
    if (!S_ISDIR(status.st_mode)) return path_not_found;
    if (!reports_taken) take_reports(tables);
    tables.last_directory = host_directory;
    tables.last_key = key_of(status);
    auto it = tables.by_directory.find(key_of(status));
    if (it != tables.by_directory.end() && is_current(it->second, status, reading_started)) {
        it->second.last_use = ++tables.uses;
        names = it->second.names;
        tables.last_version = it->second.version;
        return ok;
    }
    return read_table(tables, host_directory, reading_started, names);
}

bool table_unchanged(const DirectoryTables& tables, DirectoryKey key, uint64_t version) {
    auto it = tables.by_directory.find(key);
    if (it == tables.by_directory.end()) return false;
    const DirectoryTable& table = it->second;
    return table.names && table.watch >= 0 && !table.changed_elsewhere && table.version == version;
}

void start_listing(DirectoryTables& tables, const std::string& replaced) {
    tables.replaced = replaced;
}

void note_listed(DirectoryTables& tables, const std::string& host_directory,
                 const std::string& replaced) {
    std::vector<ShownDirectory>& shown = tables.shown;
    DirectoryKey key = tables.last_key;
    if (host_directory != tables.last_directory) {
        struct stat status {};
        if (stat(host_directory.c_str(), &status) != 0) return;
        key = key_of(status);
    }
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownDirectory& directory) {
                                   return directory.key == key ||
                                          directory.host_directory == replaced;
                               }),
                shown.end());
    if (shown.size() >= DirectoryTables::most_shown) shown.erase(shown.begin());
    shown.push_back({host_directory, key});
}

void note_entry_added(DirectoryTables& tables, const std::string& host_directory,
                      const std::string& host_name) {
    if (DirectoryTable* table = changed_table(tables, host_directory, {true, host_name})) {
        add_host_name(own_names(*table), host_name);
        table->reproducible = table->names->aliased_count() == 0;
    }
}

void note_unlisted_change(DirectoryTables& tables, const std::string& host_directory,
                          const std::string& host_name, bool added) {
    changed_table(tables, host_directory, {added, host_name});
}

void note_entry_removed(DirectoryTables& tables, const std::string& host_directory,
                        const std::string& host_name) {
    if (DirectoryTable* table = changed_table(tables, host_directory, {false, host_name})) {
        remove_host_name(own_names(*table), host_name);
        table->reproducible = table->names->aliased_count() == 0;
    }
}

void note_entry_passed(DirectoryTables& tables, const std::string& host_directory,
                       const std::string& host_name) {
    if (DirectoryTable* table = changed_table(tables, host_directory, {true, host_name})) {
        table->own_changes.push_back({false, host_name});
    }
}

}  // namespace files
