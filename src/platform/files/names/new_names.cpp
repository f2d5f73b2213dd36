/*
 * Picks the host name for a new file: the one listed for its short name if that is not in use,
 * otherwise what typed_host_name gives.
 */
#include "platform/files/names/new_names.h"

#include <sys/stat.h>

namespace files {

std::string new_host_name(const FilesState& state, const std::string& host_directory,
                          const std::string& short_name) {
    if (const std::string* listed = state.listed.find(short_name)) {
        struct stat status {};
        // lstat does not follow links, so a dangling link still counts as in use.
        if (lstat(host_join(host_directory, *listed).c_str(), &status) != 0) return *listed;
    }
    return typed_host_name(short_name);
}

}  // namespace files
