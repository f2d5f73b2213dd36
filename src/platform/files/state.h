#pragma once
// What the DOS personality keeps between calls: the drives with their current directories, the
// open handles, the searches in progress, the short-name tables and the names that listings
// showed. It lives from configure() to the end of the run.
#include <signal.h>
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/entries/entry_facts.h"
#include "platform/files/names/dos_names.h"
#include "platform/files/names/listed_names.h"
#include "platform/files/names/short_names.h"
#include "platform/files/paths/drives.h"
#include "platform/files/tables/directory_tables.h"

namespace pc {
struct Pc;
}

namespace files {

// DOS handles 0 to 4 are the standard devices; the program's files get 5 and up.
constexpr int first_file_handle = 5;
constexpr int handle_count = 20;

struct Handle {
    int fd = -1;       // host descriptor, -1 for a free handle
    dev_t device = 0;  // the open file, to refuse a create that would truncate it
    ino_t inode = 0;
    bool writable = false;
    bool archive_stored = false;    // archive stored on the file since it was opened or created
    int drive = 0;                  // 0 = A
    std::string host_name;          // the entry opened, so that a copy of it keeps its host name
    std::string short_name;         // its DOS name
    mode_t mode = 0;                // its host mode, whose execute bits a copy keeps
    off_t opened_size = 0;          // bytes in the file when it was opened
    off_t position = 0;             // bytes from the start, where the next read or write begins
    bool written = false;           // a write has gone to the host since the file was opened
    std::vector<uint8_t> gathered;  // bytes written after that and not yet given to the host
    off_t reserved_end = 0;         // disk space asked for ahead of the gathered bytes, up to here;
                                    // -1 once the file system said it cannot
    bool reserved_past_end = false;  // space may stand reserved past the end, to be given back
    bool refused = false;    // the host refused some of the bytes written: the file is not whole
    bool committed = false;  // the data is on the device, nothing written since
    // A file this handle created takes its name at the close (created_files.h).
    bool awaiting_name = false;   // created, and not yet given its name nor given up
    std::string unfinished_path;  // its temporary host path; empty while it has no name at all
    std::string final_directory;  // the host directory it is in
    std::string final_name;       // the host name it takes
    bool replaces = false;        // an entry stood under that name at the create
};

// A search between find first and find next. The find buffer carries its serial number.
struct Search {
    uint32_t serial = 0;
    int drive = 0;
    std::string host_directory;
    std::string parent_host;  // host directory of "..", empty in a root
    std::shared_ptr<const Names> names;
    size_t next_entry = 0;  // index into names
    int dots_given = 0;     // "." and ".." delivered so far
    FcbName pattern{};
    bool exact = false;      // no wildcard: only the entry of that short name
    std::string exact_host;  // the host name of that entry, empty when there is none
    uint8_t mask = 0;
    std::unique_ptr<EntryLookahead> lookahead;  // the first entries looked at ahead, or none
};

constexpr size_t most_searches = 16;

// A walk down the directories of an absolute DOS path, taken again without looking at the
// directories it went through while their tables stand unchanged and it leads to the same
// directory.
struct WalkMemo {
    int drive = -1;                // 0 = A, -1 for none
    std::string components;        // the components as written, each after a backslash
    std::vector<std::string> dos;  // the short names reached
    std::string host;              // the host path reached
    std::vector<std::pair<std::pair<dev_t, ino_t>, uint64_t>> passed;  // tables and versions
    std::pair<dev_t, ino_t> reached{};                                 // the directory it led to
};

constexpr size_t kept_walks = 4;

struct FilesState {
    Drives drives{};
    int current_drive = 2;         // 0 = A
    pc::Pc* machine = nullptr;     // vector 24h receives critical errors
    void (*on_abort)() = nullptr;  // a critical error answered "abort"
    DirectoryTables tables;
    ListedNames listed;
    std::array<Handle, handle_count> handles{};
    int last_read_handle = -1;             // the file opened for reading last, while it stays open
    bool file_size_caught = false;         // SIGXFSZ goes to a handler that does nothing
    struct sigaction file_size_action {};  // SIGXFSZ as it was before
    std::array<WalkMemo, kept_walks> walks{};  // the walks kept, the oldest replaced first
    size_t next_walk = 0;                      // the slot the next walk kept goes to
    std::vector<Search> searches;              // oldest first, at most most_searches
    uint32_t last_search_serial = 0;
    bool unnamed_files = true;        // new files may be written with no name (unfinished_copies.h)
    std::string last_directory_file;  // TRELM_LASTDIR: where Quit leaves the directory
    std::string last_directory_problem;  // why that file could not be written
};

}  // namespace files
