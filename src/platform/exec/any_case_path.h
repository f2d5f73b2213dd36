#pragma once
// A host path given in the wrong case, as the /E text always is (/USR/LOCAL/BIN/MYED): each
// component is matched against the names of its directory ignoring the case of ASCII letters.
#include <string>

namespace exec {

// The one regular file an absolute host path names whatever its case; false when no file or
// more than one matches.
bool any_case_file(const std::string& path, std::string& found);

}  // namespace exec
