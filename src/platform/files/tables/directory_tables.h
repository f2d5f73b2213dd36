#pragma once
// The short-name tables of the host directories the program has looked into, one per directory
// (device and inode). A table is read again when the kernel's watch over its directory reported
// an entry added or removed that this process did not note itself, or when its directory's
// modification time moved; a new reading keeps the short names of the entries still there.
// Without a watch, a table whose time stamp another change could share is read again, at most
// once per clock tick.
//
// The tables are bounded. The tables of the directories on screen, the two listed last, are kept;
// of the others, the least recently used are dropped beyond a budget, before a directory is read
// and after, so that a large directory is never held beside the one being read in its place.
// Only tables a new reading would give again name for name are dropped (every entry its own
// name, or aliases as a first reading numbers them), never one a search or a path in use holds.
// So a directory keeps its aliases.
//
// A listing takes the place of the current directory's on screen: the program lists a
// directory into the window it works in, whose directory is the current one.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/names/short_names.h"
#include "platform/files/tables/directory_watches.h"
#include "platform/files/vocabulary.h"

namespace files {

// An entry this process added to or removed from a watched directory, whose report is to come.
struct OwnChange {
    bool added = false;
    std::string host_name;
};

struct DirectoryTable {
    timespec modified{};                 // the directory's modification time when it was read
    int watch = -1;                      // the kernel's watch over the directory, -1 for none
    bool changed_elsewhere = false;      // to be read again: an unnoted change, or reports lost
    std::vector<OwnChange> own_changes;  // noted by this process, not yet reported by the watch
    bool trusted = false;          // no change can have slipped in unseen within that time stamp
    timespec checked{};            // coarse clock when it was last read or changed by us
    std::shared_ptr<Names> names;  // handed out as const: searches keep going through them
    bool reproducible = false;     // a first reading of the same entries gives the same names
    uint64_t last_use = 0;         // DirectoryTables::uses when it was last asked for
    uint64_t version = 0;          // DirectoryTables::changes when its names last changed
};

// A directory listed last, as the listing found it.
struct ShownDirectory {
    std::string host_directory;
    std::pair<dev_t, ino_t> key{};
};

struct DirectoryTables {
    static constexpr size_t most_shown = 2;  // directories on screen

    size_t budget_bytes = size_t{4} << 20;  // the tables not on screen together

    std::vector<ShownDirectory> shown;  // listed last, the latest last
    std::string replaced;  // while a listing starts: the shown directory it takes the place of

    std::map<std::pair<dev_t, ino_t>, DirectoryTable> by_directory;
    uint64_t uses = 0;      // tables asked for so far
    uint64_t readings = 0;  // directories read from the host so far
    uint64_t changes = 0;   // changes of names in any table so far

    DirectoryWatches watches;
    std::map<int, std::pair<dev_t, ino_t>> watched;         // watch -> its directory
    std::vector<std::pair<dev_t, ino_t>> awaiting_reports;  // directories with own changes
    std::vector<WatchEvent> events;                         // room for the reports taken

    // The directory looked up last and its table's key, as the lookup found them on the disk,
    // and the version of the names it gave.
    std::string last_directory;
    std::pair<dev_t, ino_t> last_key{};
    uint64_t last_version = 0;
};

// Takes the reports waiting on the watched directories.
void take_reports(DirectoryTables& tables);

// The short names of the entries of a host directory, read again when it changed. A walk down
// a path takes the reports once and then looks up each of its directories with reports_taken.
Error directory_names(DirectoryTables& tables, const std::string& host_directory,
                      std::shared_ptr<const Names>& names, bool reports_taken = false);

// True when a directory's table is watched and its names are still those of that version, as
// far as the reports taken say.
bool table_unchanged(const DirectoryTables& tables, std::pair<dev_t, ino_t> key, uint64_t version);

// A listing of a host directory is about to read its names, in place of the directory shown as
// replaced (the current directory); an empty replaced ends that. Once its names are read, the
// listed directory is shown instead of replaced.
void start_listing(DirectoryTables& tables, const std::string& replaced);
void note_listed(DirectoryTables& tables, const std::string& host_directory,
                 const std::string& replaced);

// This process has just added or removed one entry of a host directory: a table that was
// current is brought up to date without reading the directory again, so creating files in a
// directory of many entries does not read it whole for each file.
void note_entry_added(DirectoryTables& tables, const std::string& host_directory,
                      const std::string& host_name);
void note_entry_removed(DirectoryTables& tables, const std::string& host_directory,
                        const std::string& host_name);
// This process has made an entry and removed it again (a copy under its temporary name): the
// table keeps its names, and the reports of the two changes are its own.
void note_entry_passed(DirectoryTables& tables, const std::string& host_directory,
                       const std::string& host_name);
// This process has just added or removed an entry that no table lists (a copy under its
// temporary name): the watch's report of it is not taken for another program's change.
void note_unlisted_change(DirectoryTables& tables, const std::string& host_directory,
                          const std::string& host_name, bool added);

}  // namespace files
