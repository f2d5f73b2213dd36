#pragma once
// A drive mapped read-only protects its tree however it is reached: through another drive whose
// root holds it, or through a link. A path whose real location (links resolved) lies inside the
// root of a read-only drive is read-only as on that drive itself. Nothing is resolved while no
// drive is mapped read-only.
#include <string>

#include "platform/files/paths/path_state.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/vocabulary.h"

namespace files {

// The read-only drive (0 = A) whose root holds the real location of a host path, or -1.
int read_only_drive_holding(const PathState& state, const std::string& host_path);

// Ok when an entry about to be written lies in no read-only drive's tree: the entry itself when
// it is there (a link to a file of such a tree is that file), else its directory. Otherwise
// raises "write protect" for that drive until the handler gives up, and then
// write_protect_error. An entry of a read-only drive reached by its own letter is left to the
// drive's own test.
Error ensure_writable_tree(PathState& state, const PathEntry& entry);

}  // namespace files
