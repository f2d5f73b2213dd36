#pragma once
// The words the file services and their callers share: DOS error codes, the find buffer's
// fields, the DOS attribute bits, the free-space figures and the readings of a typed path.
#include <cstdint>

namespace files {

enum Error : uint16_t {
    ok = 0,
    invalid_function = 1,
    file_not_found = 2,
    path_not_found = 3,
    too_many_open_files = 4,
    access_denied = 5,
    invalid_handle = 6,
    invalid_access = 12,  // an open access mode other than 0, 1 and 2
    invalid_drive = 15,
    current_directory = 16,  // removing the current directory
    not_same_device = 17,
    no_more_files = 18,
    write_protect_error = 19,
    drive_not_ready = 21,
};

// Offsets in the 128-byte find buffer (the disk transfer area) that a search fills. Bytes 00h to
// 14h belong to the search itself. The size is 64 bits: its low 32 bits at 1Ah as DOS has them,
// its high 32 bits at 2Ch.
constexpr int find_attrib = 0x15;
constexpr int find_time = 0x16;
constexpr int find_date = 0x18;
constexpr int find_size = 0x1A;
constexpr int find_name = 0x1E;  // 13 bytes: the name with its dot, NUL-terminated
constexpr int find_size_high = 0x2C;
constexpr int find_buffer_size = 128;

// DOS attribute bits.
enum Attribute : uint8_t {
    read_only = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume_label = 0x08,
    directory = 0x10,
    archive = 0x20,
};

// Get disk free space (functions 36h and 7303h); the cluster is the file system's fragment size.
struct DiskSpace {
    uint16_t sectors_per_cluster = 0;
    uint16_t bytes_per_sector = 0;
    uint32_t available_clusters = 0;
    uint32_t total_clusters = 0;
};

// How a text typed at a path prompt reads: as a DOS path, or as an absolute host path that the
// drive whose root holds it answers, that no drive holds, or whose DOS path would pass DOS's
// 64-character limit on every drive that holds it.
enum class TypedPath { dos, host_on_drive, host_on_no_drive, host_too_deep };

}  // namespace files
