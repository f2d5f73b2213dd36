/*
 * Asks the system afresh on each call; any failure, even a denied directory, reads as false.
 */
#include "platform/exec/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace exec {

bool entry_exists(const std::string& host) {
    struct stat status {};
    return lstat(host.c_str(), &status) == 0;
}

bool is_regular_file(const std::string& host) {
    struct stat status {};
    return stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool is_executable_file(const std::string& host) {
    // A searchable directory passes X_OK too, hence the type test.
    return is_regular_file(host) && access(host.c_str(), X_OK) == 0;
}

}  // namespace exec
