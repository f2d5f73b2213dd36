/*
 * Turns the host's statvfs figures into DOS sectors and clusters, and looks up volume labels. A
 * drive number is resolved to a mapped drive, a path is parsed and walked to a host directory, and
 * in both cases the drive must be ready before the host is asked. The arithmetic stands apart and
 * touches neither host nor state.
 */
#include "platform/files/handles/disk_space.h"

#include <sys/statvfs.h>

#include <cstdint>

#include "platform/files/critical.h"
#include "platform/files/paths/ready_drives.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/state.h"

namespace files {

namespace {

constexpr unsigned long sector_bytes = 512;

// Saturates, since a plain cast would wrap: 2^32 clusters would read as 0.
uint32_t clamped(unsigned long long clusters) {
    return clusters > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(clusters);
}

// The figures of the file system that holds a host directory.
bool measure(const std::string& host_directory, DiskSpace& space) {
    struct statvfs figures {};
    if (statvfs(host_directory.c_str(), &figures) != 0) return false;
    // statvfs counts blocks in f_frsize units; f_bsize stands in only when that is zero.
    unsigned long fragment = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
    space = disk_space_of(fragment, figures.f_bavail, figures.f_blocks);
    return true;
}

}  // namespace

DiskSpace disk_space_of(unsigned long fragment_size, unsigned long long available_fragments,
                        unsigned long long total_fragments) {
    DiskSpace space;
    unsigned long cluster = fragment_size == 0 ? sector_bytes : fragment_size;
    // The sector doubles until the sectors per cluster fit 16 bits: 4096 gives 8 of 512, while 64
    // MiB would give 131072 of 512 and ends as 32768 of 2048.
    unsigned long sector =
        cluster >= sector_bytes && cluster % sector_bytes == 0 ? sector_bytes : cluster;
    while (cluster / sector > UINT16_MAX && sector * 2 <= UINT16_MAX) sector *= 2;
    space.bytes_per_sector = static_cast<uint16_t>(sector > UINT16_MAX ? UINT16_MAX : sector);
    space.sectors_per_cluster = static_cast<uint16_t>(cluster / space.bytes_per_sector);
    space.available_clusters = clamped(available_fragments);
    space.total_clusters = clamped(total_fragments);
    return space;
}

int drive_of_number(const FilesState& state, int number) {
    int drive = number == 0 ? state.paths.current_drive : number - 1;
    // The range check comes first, as it guards the array index.
    if (drive < 0 || drive >= drive_count || !state.paths.drives[drive].mapped) return -1;
    return drive;
}

bool free_space(FilesState& state, int number, DiskSpace& space) {
    int drive = drive_of_number(state, number);
    if (drive < 0 || ensure_ready(state.paths, drive, false) != ok) return false;
    const Drive& mapped = state.paths.drives[drive];
    // The root answers when the current directory cannot be measured, for instance because the
    // host removed it.
    return measure(mapped.current_host, space) || measure(mapped.root, space);
}

Error free_space_of_directory(FilesState& state, const std::string& path, DiskSpace& space) {
    DosPath dos_path;
    if (Error error = parse_dos_path(state.paths, path, dos_path); error != ok) return error;
    if (Error error = ensure_ready(state.paths, dos_path.drive, false); error != ok) return error;
    Place place;
    // Passing the full part count makes the last component a directory to enter too.
    if (Error error = walk_directories(state.paths, dos_path, dos_path.parts.size(), place);
        error != ok) {
        return error;
    }
    return measure(place.host, space) ? ok : path_not_found;
}

bool label_of(FilesState& state, int number, std::string& label) {
    int drive = drive_of_number(state, number);
    if (drive < 0 || ensure_ready(state.paths, drive, false) != ok) return false;
    label = state.paths.drives[drive].label;
    return !label.empty();
}

}  // namespace files
