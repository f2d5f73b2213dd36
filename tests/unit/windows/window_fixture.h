#pragma once
// A machine with the heap, the screen and the four window records set up as start-up leaves
// them, neither directory window showing a directory yet, for calling the window routines
// directly. Attributes are monochrome unless a test asks for colour; both disks have 4096-byte
// clusters until a test or get_disk_space says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/segment.h"
#include "support/test_machine.h"
#include "windows/records.h"

namespace windows_test {

void set_up_windows(bool colour = false);

windows::DirEntry file_entry(const std::string& name, const std::string& ext = "",
                             uint64_t size = 0);
windows::DirEntry directory_entry(const std::string& name);
// A list in the heap holding copies of the entries in order, a null slot after them.
dos::Near<windows::EntryList> make_list(const std::vector<windows::DirEntry>& entries);
// Window w shows the list of path (a window path, "C:\SUB\"): its drive, its title written,
// mode list; its old list and path are released. w becomes the current window; nothing is
// drawn in the list area.
void give_directory(int w, const std::string& path, dos::Near<windows::EntryList> list);

// The text of list line `line` of directory window w, inner columns from to to.
std::string list_text(const support::TestMachine& machine, int w, int line, int from = 2,
                      int to = 36);
// Screen row and column of a list line and inner column of window w.
int list_row(int w, int line);
int list_column(int w, int column);

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() { set_up_windows(); }
    support::TestMachine machine;
};

}  // namespace windows_test
