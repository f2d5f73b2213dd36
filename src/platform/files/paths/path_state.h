#pragma once
// What DOS paths are read against: the drives and the current one, the hook that critical
// errors on them go to, the short-name tables of their directories, the walks kept, and the file
// opened for reading last, whose host name its short name stands for in every directory.
#include <string>

#include "platform/files/critical.h"
#include "platform/files/paths/drives.h"
#include "platform/files/paths/walks.h"
#include "platform/files/tables/directory_tables.h"

namespace files {

// The file opened for reading last, while it is open.
struct ReadSource {
    bool open = false;
    std::string short_name;  // its DOS name
    std::string host_name;   // the entry opened
};

struct PathState {
    Drives drives{};
    int current_drive = 2;  // 0 = A
    CriticalHook critical;
    DirectoryTables tables;
    Walks walks;
    ReadSource read_source;
};

// The host name that a short name stands for because the file opened for reading last has it,
// or null.
inline const std::string* read_source_host(const PathState& state, const std::string& short_name) {
    const ReadSource& source = state.read_source;
    return source.open && source.short_name == short_name ? &source.host_name : nullptr;
}

}  // namespace files
