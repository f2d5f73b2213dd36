#include "platform/files/directory_tables.h"

// A directory's modification time has the granularity of the kernel's coarse clock, so a change
// made in the same tick as a reading would keep the time stamp the reading saw. A table read in
// the tick of its directory's last change is therefore not trusted and is read again when it is
// next used in a later tick; within the tick of its reading it stands, so creating many files in
// a row does not read the directory again for each of them. Another program's change in that
// tick is seen one tick later.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include "platform/files/host_errors.h"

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
Error read_host_names(const std::string& host_directory, off_t directory_size,
                      HostNames& host_names) {
    DIR* directory = opendir(host_directory.c_str());
    if (directory == nullptr) return dos_path_error(errno);
    constexpr off_t large = off_t{64} << 10;
    constexpr off_t largest_guess = off_t{64} << 20;
    if (directory_size > large) {
        host_names.bytes.reserve(static_cast<size_t>(std::min(directory_size, largest_guess)));
    }
    errno = 0;
    while (dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        host_names.add(name);
    }
    int read_error = errno;
    closedir(directory);
    return read_error == 0 ? ok : dos_path_error(read_error);
}

timespec coarse_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

// The table of a directory this process has just changed, with its new time stamp; null when
// there is none. Another change may share that time stamp, so the table is trusted no longer.
DirectoryTable* changed_table(DirectoryTables& tables, const std::string& host_directory) {
    struct stat status {};
    if (stat(host_directory.c_str(), &status) != 0) return nullptr;
    auto it = tables.by_directory.find({status.st_dev, status.st_ino});
    if (it == tables.by_directory.end() || !it->second.names) return nullptr;
    DirectoryTable& table = it->second;
    timespec now = coarse_now();
    if (!table.trusted && !same_time(table.checked, now)) {
        // The table is read again when next used and keeps the names of the entries still
        // there, which a first reading might not give: it must not be dropped before.
        table.reproducible = false;
        return nullptr;
    }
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

// Drops the least recently used tables while all of them take more than the budget.
void trim_tables(DirectoryTables& tables) {
    using Entry = std::pair<uint64_t, std::pair<dev_t, ino_t>>;  // last use, directory
    std::vector<Entry> by_use;
    size_t total = 0;
    for (const auto& [directory, table] : tables.by_directory) {
        if (!table.names) continue;
        total += table.names->memory_bytes();
        by_use.push_back({table.last_use, directory});
    }
    if (total <= tables.budget_bytes) return;
    std::sort(by_use.begin(), by_use.end(), std::greater<>());
    for (size_t i = by_use.size(); i-- > DirectoryTables::always_kept;) {
        if (total <= tables.budget_bytes) break;
        auto it = tables.by_directory.find(by_use[i].second);
        const DirectoryTable& table = it->second;
        if (!table.reproducible || table.names.use_count() > 1) continue;
        total -= table.names->memory_bytes();
        tables.by_directory.erase(it);
    }
}

}  // namespace

Error directory_names(DirectoryTables& tables, const std::string& host_directory,
                      std::shared_ptr<const Names>& names) {
    timespec reading_started = coarse_now();
    struct stat status {};
    if (stat(host_directory.c_str(), &status) != 0) return dos_path_error(errno);
    if (!S_ISDIR(status.st_mode)) return path_not_found;
    DirectoryTable& table = tables.by_directory[{status.st_dev, status.st_ino}];
    table.last_use = ++tables.uses;
    bool fresh = table.trusted || same_time(table.checked, reading_started);
    if (table.names && fresh && same_time(table.modified, status.st_mtim)) {
        names = table.names;
        return ok;
    }
    HostNames host_names;
    if (Error error = read_host_names(host_directory, status.st_size, host_names); error != ok) {
        return error;
    }
    bool first_reading = !table.names || table.names->size() == 0;
    table.names = assign_short_names(table.names.get(), std::move(host_names));
    table.reproducible = first_reading || table.names->aliased_count() == 0;
    table.modified = status.st_mtim;
    table.trusted = earlier(status.st_mtim, reading_started);
    table.checked = reading_started;
    names = table.names;
    trim_tables(tables);
    return ok;
}

void note_entry_added(DirectoryTables& tables, const std::string& host_directory,
                      const std::string& host_name) {
    if (DirectoryTable* table = changed_table(tables, host_directory)) {
        add_host_name(own_names(*table), host_name);
        table->reproducible = table->names->aliased_count() == 0;
    }
}

void note_entry_removed(DirectoryTables& tables, const std::string& host_directory,
                        const std::string& host_name) {
    if (DirectoryTable* table = changed_table(tables, host_directory)) {
        remove_host_name(own_names(*table), host_name);
        table->reproducible = table->names->aliased_count() == 0;
    }
}

}  // namespace files
