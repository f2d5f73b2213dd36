#pragma once
// The host name of an entry the program creates or renames to.
#include <string>

#include "platform/files/names/listed_names.h"
#include "platform/files/paths/drives.h"

namespace files {

// A short name that a listing showed becomes that listing's host name, unless the directory
// already holds an entry of that name; any other name becomes the DOS name in lower case.
std::string new_host_name(const ListedNames& listed, const std::string& host_directory,
                          const std::string& short_name);

}  // namespace files
