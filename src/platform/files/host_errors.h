#pragma once
// The one place where host errno values become DOS error codes.
#include "platform/files/vocabulary.h"

namespace files {

// The DOS error for a failed host call on a file.
Error dos_error(int host_errno);

// The same for a host call on a directory that a path goes through: a missing entry there is a
// missing path, not a missing file.
Error dos_path_error(int host_errno);

}  // namespace files
