#include "platform/exec/exec.h"

#include "platform/files/files.h"

namespace exec {

// Child programs are not run yet: every request reports that the file cannot be loaded.
uint16_t load_and_execute(files::Files&, const ExecRequest&) {
    return files::file_not_found;
}

}  // namespace exec
