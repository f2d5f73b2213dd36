#pragma once
// File handles: DOS handles over host descriptors. Only regular files open (a FIFO, device or
// socket is refused before anything could block) and a read-only file does not open for writing.
// Files made by create are written under a temporary name (created_files.h). A write the disk
// or the file-size limit cannot take comes back with a short count.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/handles/handle_table.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/vocabulary.h"

namespace files {

struct FilesState;

// Access mode 0 read, 1 write, 2 both (the sharing bits above are not looked at).
Error open_file(FilesState& state, const std::string& path, int access_mode, int& handle);
Error read_file(FilesState& state, int handle, uint8_t* buffer, uint16_t count, uint16_t& done);
// A count of 0 cuts the file at the current position. Writes after the first are gathered (see
// gathered_writes.h): a write may report, as a short count, a block that the host refused.
Error write_file(FilesState& state, int handle, const uint8_t* buffer, uint16_t count,
                 uint16_t& done);
// Gives the host what the handle's writes gathered and puts the file's data on the device; an
// error when the host refused either. A created file committed has its name put on the device
// too when the close gives it.
Error commit_file(FilesState& state, int handle);
// Fails when the host refused what was left to send or the close; a created file also fails,
// and is removed, when any of its bytes were refused.
Error close_file(FilesState& state, int handle);
// The modification time from a DOS date and time in local time.
Error set_handle_time(FilesState& state, int handle, uint16_t date, uint16_t time);
void close_all_files(FilesState& state);

// The file opened for reading last, while it is open, when its short name is the one given. In
// every directory that name then stands for the entry of that file's host name, so a copy of
// "My Report.txt", listed as MYREPO~1.TXT, is "My Report.txt" in the destination too (created,
// replaced, asked about or removed), whatever the alias belongs to there.
const Handle* open_source_named(const FilesState& state, const std::string& short_name);

// True when a handle has this host file open.
bool is_open(const FilesState& state, dev_t device, ino_t inode);

// A free handle number, -1 when all are taken.
int free_handle(const FilesState& state);
// Makes a free handle the one of a descriptor just opened on the entry, its host name given.
int take_handle(FilesState& state, int slot, int fd, const struct stat& status, bool writable,
                const PathEntry& entry, std::string_view host_name);

}  // namespace files
