#include "fileops/copy_engine.h"

#include <cassert>

#include "dos/file_calls.h"
#include "dos/heap.h"
#include "dos/keys.h"
#include "dos/services.h"
#include "screen/message_line.h"
#include "windows/records.h"

namespace fileops {

namespace {

constexpr uint16_t smallest_block = 516;  // one 512-byte buffer and its header

bool is_diskette(char drive_letter) {
    return drive_letter == 'A' || drive_letter == 'B';
}

// Takes the protection off a file: all its attributes, or where a bit cannot go (a name that
// makes its file hidden keeps it hidden) the read-only bit alone.
bool unprotect(const std::string& path) {
    if (dos::set_attributes(path, 0)) return true;
    uint8_t attributes = 0;
    return dos::dos_get_attributes(path, attributes) &&
           dos::set_attributes(path, attributes & ~windows::attrib_read_only);
}

// Step 3 again after "Delete it?": false, with the user told, when the protected file stays.
bool remove_protected(const std::string& path) {
    if (unprotect(path) && dos::delete_file(path)) return true;
    screen::show_message_wait("Cannot create " + path);
    return false;
}

// Creates the destination, offering to delete a protected file in its way; no_handle when the
// copy cannot go on, the user told or having said no.
int create_destination(const std::string& path) {
    for (;;) {
        int handle = dos::file_create(path, 0);
        if (handle != dos::no_handle) return handle;
        if (!dos::is_read_only(path)) {
            screen::show_message_wait("Cannot create " + path);
            return dos::no_handle;
        }
        if (!screen::ask_yes_no(path + " is protected. Delete it? ")) return dos::no_handle;
        if (!remove_protected(path)) return dos::no_handle;
    }
}

// Gives up a copy that is not whole. The copy takes its name only at a close that succeeds, so
// its name still shows what stood there before: deleting it while the copy's handle is open
// drops the copy and keeps that file. A delete after the close would remove the old file.
void abandon_copy(int copy, const std::string& copy_path) {
    dos::delete_file(copy_path);
    dos::file_close(copy);
}

// True when the first key waiting to be read is Esc, which is then taken; any other key stays for
// the program to read later.
bool stop_pressed() {
    uint8_t character = 0;
    uint8_t scan = 0;
    if (!dos::bios_keyboard_status(character, scan) || character != dos::key_esc) return false;
    dos::dos_read_key_without_echo();
    return true;
}

enum class Blocks { whole, failed, stopped };

// Moves the data block by block, showing how far it got, and looks for Esc between blocks.
Blocks copy_blocks(int source, int copy, uint16_t buffer, uint16_t buffer_size,
                   CopyProgress& progress) {
    for (;;) {
        uint16_t got = 0;
        if (!dos::file_read(source, buffer, buffer_size, got)) return Blocks::failed;
        if (got == 0) return Blocks::whole;
        if (dos::file_write(copy, buffer, got) != got) return Blocks::failed;
        count_block(progress, got);
        if (stop_pressed()) return Blocks::stopped;
    }
}

}  // namespace

uint64_t clusters_needed(uint64_t size, uint32_t cluster_bytes) {
    uint64_t needed = (size + cluster_bytes - 1) / cluster_bytes * cluster_bytes;
    return cluster_bytes > 512 ? needed >> 10 : needed >> 9;
}

bool has_room(const std::string& destination, uint64_t size) {
    char drive_letter = destination.empty() ? '@' : destination[0];
    // The room of the destination directory's own file system, which may be one mounted inside
    // the drive.
    dos::FreeSpace space{};
    if (!dos::dos_get_extended_free_space(destination, space)) {
        screen::show_message_wait("destination drive invalid");
        return false;
    }
    uint32_t cluster_bytes = uint32_t{space.sectors_per_cluster} * space.bytes_per_sector;
    if (cluster_bytes == 0) cluster_bytes = 512;
    if (clusters_needed(size, cluster_bytes) <= space.available_clusters) return true;
    if (is_diskette(drive_letter)) {
        if (!screen::ask_yes_no("insufficient space, do you wish to change disk? (Y/N) ")) {
            return false;
        }
        screen::show_message_wait("change disk now ");
        return true;
    }
    screen::show_message_wait("insufficient disk space to continue");
    return false;
}

bool copy_file(const std::string& source, const std::string& name, uint16_t date, uint16_t time,
               const std::string& destination, const CopyWay& way) {
    // 1. The source.
    int from = dos::file_open(source + name, 0);
    if (from == dos::no_handle) {
        screen::show_message_wait("Cannot open " + source + name);
        return false;
    }
    // 2. The buffer: the largest free block, less its header, in whole 512-byte sectors.
    uint16_t largest = dos::heap_largest();
    if (largest < smallest_block) {
        dos::file_close(from);
        screen::show_message_wait("No memory left for copy buffer");
        return false;
    }
    uint16_t buffer_size = static_cast<uint16_t>((largest - dos::heap_header_size) & ~511u);
    uint16_t buffer = dos::heap_alloc(buffer_size);
    assert(buffer != 0);  // the largest block holds it
    // 3 and 4. The destination.
    std::string copy_path = destination + name;
    int to = create_destination(copy_path);
    if (to == dos::no_handle) {
        dos::file_close(from);
        dos::heap_free(buffer);
        return false;
    }
    // 5. The data, and for a copy that must be on the device, the commit: a failed read ends the
    // copy as a short write does, and so does a commit that the disk refused; Esc ends it without
    // a word. The copy is given up while the source is still open, so its name still stands for
    // the copy's host name.
    CopyProgress progress;
    start_progress(progress, way.shown, source + name);
    Blocks blocks = copy_blocks(from, to, buffer, buffer_size, progress);
    if (blocks == Blocks::whole && way.on_device && !dos::file_commit(to)) blocks = Blocks::failed;
    if (blocks != Blocks::whole) {
        abandon_copy(to, copy_path);
        dos::file_close(from);
        if (blocks == Blocks::failed) screen::show_message_wait("Error writing " + copy_path);
        dos::heap_free(buffer);
        return false;
    }
    // 6. The source's date and time on the copy, set before it is closed; the close gives the
    // copy its name, or fails, leaving nothing, when the disk refused any of it.
    dos::file_close(from);
    dos::set_file_time(to, date, time);
    bool closed = dos::file_close(to);
    dos::heap_free(buffer);
    if (!closed) screen::show_message_wait("Error writing " + copy_path);
    return closed;
}

}  // namespace fileops
