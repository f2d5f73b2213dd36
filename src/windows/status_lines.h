#pragma once
// The label line and the status line on a directory window's frame.
#include <string>

#include "windows/records.h"

namespace windows {

// Full update of window w (1 or 2): disk space and label from DOS, the figures, the label
// line, the status line, and the other window's disk space and status line when it shows the
// same drive.
void refresh_status(int w);
// The figures and status lines of window w again from the list and the DiskInfo as they stand.
void update_status(int w);
// DOS get disk free space for a drive letter (0 = default); false for an invalid drive, which
// leaves disk unchanged.
bool get_disk_space(int letter, DiskInfo& disk);
// The figures of the file system that holds window w's directory (DOS get extended free space
// with its path; get disk free space of its drive while it has none); false when they cannot be
// had, which leaves disk unchanged.
bool get_window_disk_space(int w, DiskInfo& disk);
// The volume label of a drive letter (0 = default), empty when it has none.
std::string get_volume_label(int letter);

}  // namespace windows
