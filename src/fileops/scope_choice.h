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

// An entry's name with its dot, also when it has no extension: "README.".
std::string full_name(const windows::DirEntry& entry);

bool is_directory(const windows::DirEntry& entry);
bool is_marked(const windows::DirEntry& entry);

}  // namespace fileops
