/*
 * Holds a call back until its drive passes a test, asking the critical-error hook after each
 * failure and returning an error once the hook declines to retry.
 */
#include "platform/files/paths/ready_drives.h"

#include <sys/stat.h>

namespace files {

namespace {

bool root_present(const Drive& drive) {
    struct stat status {};
    return stat(drive.root.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

Error ensure_ready(const PathState& state, int drive, bool writing) {
    // The root is looked up anew on each pass, so a disk mounted meanwhile lets the call go on.
    while (!root_present(state.drives[drive])) {
        if (!retry_after_critical_error(state.critical, drive, not_ready_code, writing)) {
            return drive_not_ready;
        }
    }
    return ok;
}

Error ensure_writable(const PathState& state, int drive) {
    while (state.drives[drive].read_only) {
        if (!retry_after_critical_error(state.critical, drive, write_protect_code, true)) {
            return write_protect_error;
        }
    }
    return ok;
}

}  // namespace files
