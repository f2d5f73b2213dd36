#pragma once
// DOS attributes of host entries. Directory: a host directory. Hidden: a name starting with a
// dot, or the stored bit. Read-only: for a file, the owner lacks write permission or the stored
// bit is set; for a directory, the stored bit alone (a directory keeps its mode, so that entries
// can still be made and removed in it). Read-only, hidden, system and archive are stored in the
// extended attribute user.DOSATTRIB (its forms: attribute_value.h), which a Samba share of the
// same directory reads and writes too; changing some bits keeps every other bit and field Samba
// stored. A file without it has archive set, and so has a file whose data changed after its
// attributes were stored (modification time not older than change time); a file created or
// written here gets archive stored. Directories and files that cannot be opened (FIFOs, sockets,
// devices, dangling links) get archive only when it is stored; the latter are system files.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/entries/attribute_value.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/vocabulary.h"

namespace files {

struct FilesState;

// The stored attributes of a host entry; the form none when it has none.
StoredValue read_stored_value(const std::string& host_path);

// The stored attributes of an entry of a host directory open as directory_fd, looked up by its
// name there; where the kernel has no such call, by its path.
StoredValue read_stored_value_at(int directory_fd, const std::string& host_directory,
                                 std::string_view host_name);

// The status of an entry, following a link; a dangling link gives the link's own status.
// Returns 0 or the errno.
int entry_status(const std::string& host_path, struct stat& status, bool& dangling);
// The same of an entry of a directory open as directory_fd, by its name there.
int entry_status_at(int directory_fd, std::string_view host_name, struct stat& status,
                    bool& dangling);

// A found entry and its status; file_not_found when it is not there.
Error found_status(const PathEntry& entry, struct stat& status, bool& dangling);

// The DOS attribute byte of a host entry.
uint8_t dos_attributes(const std::string& host_path, std::string_view host_name,
                       const struct stat& status, bool dangling);
// The same from the attributes it stores (none for a dangling link).
uint8_t dos_attributes(const StoredValue& stored, std::string_view host_name,
                       const struct stat& status, bool dangling);

// Whether DOS rules keep an entry from being written, created over, deleted or removed: its
// owner lacks write permission, or its stored read-only bit is set.
bool is_protected(const std::string& host_path, const struct stat& status, bool dangling);

// Function 4301h on a found entry: read-only, hidden, system and archive from 01h, 02h, 04h and
// 20h. Taking hidden from a dot-name fails, since the name keeps it hidden, and so does a change
// of a file a handle holds open, however it is reached.
Error set_entry_attributes(FilesState& state, const PathEntry& entry, uint16_t attributes);

// Before an entry's host name changes from host_name to new_host_name, stores what it shows of
// hidden and archive where the new name would lose it: a dot-name becoming a plain name, and
// archive that shows only because the data changed after the attributes were stored, which the
// rename's change time would hide. before is what the entry stored, for put_back_value should
// the rename fail; stored tells whether anything was stored. Returns 0 or the errno.
int keep_attributes_for_rename(const std::string& host_path, std::string_view host_name,
                               std::string_view new_host_name, const struct stat& status,
                               StoredValue& before, bool& stored);

// Puts back the value an entry stored before a change.
void put_back_value(const std::string& host_path, const StoredValue& before);

// Stores archive, and read-only, hidden and system as the create call asks, on a file just
// created at created_path, open on fd, before the call takes its write bits away; every other
// bit and field is what the file it replaces (replaced_path, empty for none) stored.
void store_created_attributes(int fd, const std::string& replaced_path,
                              const std::string& created_path, uint16_t attributes);

// Stores archive on a file being written through a descriptor, unless it is stored already.
void store_written_archive(int fd);

}  // namespace files
