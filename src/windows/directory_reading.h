#pragma once
// Reading a directory into an entry list, the current directory of a drive in window-path
// form, and the find buffer as DOS's transfer area.
#include <string>

#include "dos/segment.h"
#include "windows/records.h"

namespace windows {

// Puts "X:\DIR\SUB\" (upper case, "X:\" for a root) into path for the drive letter, or for the
// current drive when letter is 0. False for a drive DOS does not know.
bool get_current_dir(std::string& path, int letter = 0);
// Makes the find buffer DOS's disk transfer area.
void set_find_buffer();
// Fills list with the entries of the directory path (ending in a backslash), at most 800, in
// the order DOS returns them; slot 1 stays null when nothing was read.
void read_directory(const std::string& path, dos::Near<EntryList> list);
// Separates the name-dot-extension text of an entry into name and ext.
void split_name(DirEntry& entry);

}  // namespace windows
