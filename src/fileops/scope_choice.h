#pragma once
// Which entries a command acts on: the marked ones, the current one or all of them, chosen on a
// bar of its own. Copy, Move, Delete and the attribute commands share it.
#include <string>

#include "dos/segment.h"
#include "screen/command_bar.h"
#include "windows/records.h"

namespace fileops {

// Number of marked entries of a list, slot 1 up to the first null slot.
int count_marked(dos::Near<windows::EntryList> list);

// Shows "Marked entries" (only when some are marked), "Current entry" and "All" and reads keys
// until one is taken: its letter, or Enter on the highlighted item. CommandCode::none on Esc.
screen::CommandCode choose_scope(int marked);

// The entry at index i or after it that a loop over a scope of several entries takes: a marked
// one, or for "All" any file; a directory that "All" passes over blanks the message line. i is
// left on the entry found; null at the end of the list.
windows::DirEntry* next_in_scope(dos::Near<windows::EntryList> list, screen::CommandCode scope,
                                 int& i);

// Number of entries a loop over a scope of several entries takes: the marked ones, or for "All"
// the files.
int count_in_scope(dos::Near<windows::EntryList> list, screen::CommandCode scope);

// What a question names for a scope: "marked files in C:\DIR\", "ALL files in C:\DIR\", or
// the current entry's path.
std::string scope_description(screen::CommandCode scope, const std::string& path,
                              const windows::DirEntry& current);

bool is_directory(const windows::DirEntry& entry);
bool is_marked(const windows::DirEntry& entry);

}  // namespace fileops
