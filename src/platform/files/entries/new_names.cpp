/*
 * Chooses the host name for a new entry, preferring the one a listing showed.
 */
#include "platform/files/entries/new_names.h"

#include <sys/stat.h>

namespace files {

std::string new_host_name(const ListedNames& listed, const std::string& host_directory,
                          const std::string& short_name) {
    if (const std::string* host_name = listed.find(short_name)) {
        struct stat status {};
        // lstat does not follow links, so a dangling link still counts as holding the name.
        if (lstat(host_join(host_directory, *host_name).c_str(), &status) != 0) return *host_name;
    }
    return typed_host_name(short_name);
}

}  // namespace files
