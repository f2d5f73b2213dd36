#pragma once
// Get disk free space of a drive or of a directory, and the volume label of a drive.
#include <string>

#include "platform/files/vocabulary.h"

namespace files {

struct FilesState;

// The figures of a host file system: the cluster is its fragment size, told as sectors of 512
// bytes where it divides into them; cluster counts are clamped only beyond 32 bits.
DiskSpace disk_space_of(unsigned long fragment_size, unsigned long long available_fragments,
                        unsigned long long total_fragments);

// Drive 0 = default, 1 = A; false for an invalid drive or one that is not ready. The figures are
// those of the file system that holds the drive's current directory.
bool free_space(FilesState& state, int drive, DiskSpace& space);
// The figures of the file system that holds the directory a DOS path names ("C:\DIR\", "C:\DIR"
// or "C:\"), which may be one mounted inside the drive.
Error free_space_of_directory(FilesState& state, const std::string& path, DiskSpace& space);
bool label_of(FilesState& state, int drive, std::string& label);

// The drive (0 = A) of a number where 0 is the default and 1 is A, or -1 when it is not mapped.
int drive_of_number(const FilesState& state, int number);

}  // namespace files
