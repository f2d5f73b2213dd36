#pragma once
// DOS attributes of host entries. Directory: a host directory. Read-only: the owner lacks write
// permission. Hidden: a name starting with a dot, or the stored bit. Hidden, system and archive
// are stored in the extended attribute user.DOSATTRIB as a hex string ("0x22"); a file without
// it has archive set, and so has a file whose data changed after its attributes were stored
// (modification time not older than change time). Directories and files that cannot be opened
// (FIFOs, sockets, devices, dangling links) get archive only when it is stored; the latter are
// system files.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "platform/files/resolve.h"
#include "platform/files/state.h"

namespace files {

// Reads a user.DOSATTRIB value: the hex string, which also heads the binary forms, or else the
// attribute field of a binary form. False when neither is there.
bool parse_dos_attrib(const uint8_t* data, size_t size, uint32_t& attributes);

// The stored attributes of a host entry; false when it has none.
bool read_stored_attributes(const std::string& host_path, uint32_t& stored);

// The status of an entry, following a link; a dangling link gives the link's own status.
// Returns 0 or the errno.
int entry_status(const std::string& host_path, struct stat& status, bool& dangling);

// A found entry and its status; file_not_found when it is not there.
Error found_status(const PathEntry& entry, struct stat& status, bool& dangling);

// The DOS attribute byte of a host entry.
uint8_t dos_attributes(const std::string& host_path, std::string_view host_name,
                       const struct stat& status, bool dangling);

// Function 4301h on a found entry: read-only from bit 01h, hidden, system and archive from
// 02h, 04h and 20h.
Error set_entry_attributes(FilesState& state, const PathEntry& entry, uint16_t attributes);

// Stores hidden, system and archive bits on a host entry, giving its owner write permission
// for the moment of the change when Linux asks for it. The value is written as "0x22", or padded
// with zeros to eight digits. Returns 0 or the errno.
int store_attributes(const std::string& host_path, uint32_t stored, bool padded = false);

}  // namespace files
