#pragma once
// Files made by create (3Ch). A created file is written in its directory without its name (with
// no name at all where the file system can, else under a temporary hidden one: see
// unfinished_copies.h) and takes its name at the close, only when every byte written reached
// the host; until then the name shows whatever stood there before, or nothing, to every call
// and listing. A close that finds bytes refused, or that the host refuses, removes the new file
// and fails. A file that replaces another takes its name by one rename, so a link standing under
// the name is replaced, never written through. A file is replaced only where DOS would truncate
// it (a regular file, not read-only, that this process can write and does not hold open), and
// the new file keeps its permissions, owner and group as far as the process may give them, and
// what it stored as its DOS attributes.
//
// Deleting (41h) the name while the handle that created it is still open drops the unfinished
// file and leaves what stood under the name: that is how a copy that failed is given up.
#include <cstdint>
#include <string>

#include "platform/files/handles/handle_table.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/vocabulary.h"

namespace files {

struct FilesState;

// Attributes 01h, 02h and 04h are given to the file, archive always.
Error create_file(FilesState& state, const std::string& path, uint16_t attributes, int& handle);

// The close of a created file, host_errno saying what went wrong so far (0 for nothing): the
// descriptor is closed and the file takes its name, or is removed.
Error finish_created_file(FilesState& state, Handle& handle, int host_errno);

// True when the entry names a file still being created by an open handle; that file is then
// removed and the handle closes without giving it the name.
bool abandon_created_file(FilesState& state, const PathEntry& entry);

// Removes a created file that will not be finished (the file services end).
void drop_created_file(Handle& handle);

}  // namespace files
