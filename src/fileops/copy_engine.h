#pragma once
// Copying one file: the room test before it and the copy itself through the largest buffer the
// heap can give. Both speak to the user on the message line and tell the caller only whether to
// go on. A copy takes its name only when it is whole: one that fails, or that the user stops with
// Esc, leaves the file that stood under the name, and no partial file.
#include <cstdint>
#include <string>

#include "fileops/copy_progress.h"

namespace fileops {

// Free clusters a file of size bytes asks for: its size rounded up to whole clusters, counted
// in 512-byte units on a disk of 512-byte clusters and in 1024-byte units on all others.
uint64_t clusters_needed(uint64_t size, uint32_t cluster_bytes);

// True when the destination directory's file system has room for a file of size bytes, or the
// user has changed the diskette of drive A or B.
bool has_room(const std::string& destination, uint64_t size);

// How a copy is made and shown.
struct CopyWay {
    bool on_device = false;  // whole only once it is on the device
    CopyShown shown;
};

// Copies source directory + name to destination directory + name with the given DOS date and
// time, showing its progress when it runs long. True when the copy is whole, and with on_device,
// on the device. False when it failed, the user told, or when the user pressed Esc during it;
// either way no partial copy is left behind.
bool copy_file(const std::string& source, const std::string& name, uint16_t date, uint16_t time,
               const std::string& destination, const CopyWay& way = {});

}  // namespace fileops
