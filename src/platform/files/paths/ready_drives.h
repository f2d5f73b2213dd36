#pragma once
// Drives that must be there, and writable, before a call touches them: each failure raises its
// critical error until it is mended or the handler gives up.
#include "platform/files/paths/path_state.h"
#include "platform/files/vocabulary.h"

namespace files {

// Ok when the drive's root is there; otherwise raises "drive not ready" until it is there or the
// handler gives up, and then drive_not_ready.
Error ensure_ready(const PathState& state, int drive, bool writing);

// Ok when the drive is not mapped read-only; otherwise raises "write protect" until the handler
// gives up, and then write_protect_error.
Error ensure_writable(const PathState& state, int drive);

}  // namespace files
