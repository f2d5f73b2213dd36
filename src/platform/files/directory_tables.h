#pragma once
// The short-name tables of the host directories the program has looked into, one per directory
// (device and inode) for the whole run. A table is read again only when its directory's
// modification time moved, and then keeps the short names of the entries still there. A table
// whose time stamp another change could share is read again, at most once per clock tick.
#include <sys/types.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/short_names.h"

namespace files {

struct DirectoryTable {
    timespec modified{};           // the directory's modification time when it was read
    bool trusted = false;          // no change can have slipped in unseen within that time stamp
    timespec checked{};            // coarse clock when it was last read or changed by us
    std::shared_ptr<Names> names;  // handed out as const: searches keep going through them
};

using DirectoryTables = std::map<std::pair<dev_t, ino_t>, DirectoryTable>;

// The short names of the entries of a host directory, read again when it changed.
Error directory_names(DirectoryTables& tables, const std::string& host_directory,
                      std::shared_ptr<const Names>& names);

// This process has just added or removed one entry of a host directory: a table that was
// current is brought up to date without reading the directory again, so creating files in a
// directory of many entries does not read it whole for each file.
void note_entry_added(DirectoryTables& tables, const std::string& host_directory,
                      const std::string& host_name);
void note_entry_removed(DirectoryTables& tables, const std::string& host_directory,
                        const std::string& host_name);

}  // namespace files
