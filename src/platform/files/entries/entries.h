#pragma once
// The directory services and the single-entry services: change, create and remove directory,
// delete, rename and move, get and set attributes. A read-only file is not deleted nor renamed
// onto, even by root, and neither is a file a handle holds open; a directory moves only within
// its parent, as DOS moves them. Deleting the name of a file that an open handle is creating
// drops that file instead (created_files.h).
#include <cstdint>
#include <string>

#include "platform/files/vocabulary.h"

namespace files {

struct FilesState;

Error change_current_directory(FilesState& state, const std::string& path);
Error make_directory(FilesState& state, const std::string& path);
Error remove_directory_entry(FilesState& state, const std::string& path);
Error delete_entry(FilesState& state, const std::string& path);
Error rename_entry(FilesState& state, const std::string& old_path, const std::string& new_path);
Error get_entry_attributes(FilesState& state, const std::string& path, uint16_t& attributes);
Error set_attributes_of(FilesState& state, const std::string& path, uint16_t attributes);

}  // namespace files
