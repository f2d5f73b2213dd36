#pragma once
// Checks of what a directory window's list area shows, for lists whose entries are named by
// their index ("E01", "E02", ...).
#include <string>

#include "support/test_machine.h"
#include "windows/records.h"

namespace windows_test {

// n plain files named E01, E02, ... in a new list.
dos::Near<windows::EntryList> numbered_list(int n);
std::string numbered_name(int index);

// Window w's list area shows entries top, top + 1, ... down to its last line or to entry n,
// the pointer is on `line` alone, the hardware cursor rests in column 0 of that line, and the
// window holds entry `current` on that line.
void expect_list_area(const support::TestMachine& machine, int w, int n, int top, int current,
                      int line);

}  // namespace windows_test
