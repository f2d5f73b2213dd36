#pragma once
// What `trelm --help` and `trelm --version` print.

namespace startup {

extern const char usage_text[];
extern const char version_text[];  // one line: the name and the version

}  // namespace startup
