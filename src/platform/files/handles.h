#pragma once
// File handles: DOS handles over host descriptors. Only regular files open (a FIFO, device or
// socket is refused before anything could block), a read-only file does not open for writing
// nor is created over, and a create never truncates a file that a handle has open, however it is
// reached. A write the disk or the file-size limit cannot take comes back with a short count.
#include <cstdint>
#include <string>

#include "platform/files/files.h"
#include "platform/files/state.h"

namespace files {

// Access mode 0 read, 1 write, 2 both (the sharing bits above are not looked at).
Error open_file(FilesState& state, const std::string& path, int access_mode, int& handle);
// Creates or truncates; attributes 01h, 02h and 04h are given to the file, archive always.
Error create_file(FilesState& state, const std::string& path, uint16_t attributes, int& handle);
Error read_file(FilesState& state, int handle, uint8_t* buffer, uint16_t count, uint16_t& done);
// A count of 0 cuts the file at the current position. Writes after the first are gathered (see
// gathered_writes.h): a write may report, as a short count, a block that the host refused.
Error write_file(FilesState& state, int handle, const uint8_t* buffer, uint16_t count,
                 uint16_t& done);
// Gives the host what the handle's writes gathered; an error when the host refused it.
Error commit_file(FilesState& state, int handle);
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

}  // namespace files
