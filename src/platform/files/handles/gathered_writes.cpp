#include "platform/files/handles/gathered_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace files {

namespace {

// Asks for the disk space of the block that begins at the handle's position, when it is the end
// of the file, without making the file longer. Only a help to the layout: where the file system
// cannot, the writes go on, and it is not asked again.
void reserve_block(Handle& handle) {
    off_t block_end = handle.position + static_cast<off_t>(gather_capacity);
    if (handle.reserved_end < 0 || handle.reserved_end >= block_end) return;
    if (handle.position < handle.opened_size) return;
    off_t from = std::max(handle.reserved_end, handle.position);
    // A refusal may still leave part of the space taken (a full disk takes what it had).
    handle.reserved_past_end = true;
    if (fallocate(handle.fd, FALLOC_FL_KEEP_SIZE, from, block_end - from) != 0) {
        handle.reserved_end = -1;
        return;
    }
    handle.reserved_end = block_end;
}

int send_gathered(Handle& handle) {
    size_t sent = 0;
    int host_errno = 0;
    while (sent < handle.gathered.size()) {
        ssize_t put =
            write(handle.fd, handle.gathered.data() + sent, handle.gathered.size() - sent);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            host_errno = put < 0 ? errno : ENOSPC;
            handle.refused = true;
            break;
        }
        sent += static_cast<size_t>(put);
    }
    handle.position -= static_cast<off_t>(handle.gathered.size() - sent);  // the bytes not taken
    handle.gathered.clear();
    return host_errno;
}

}  // namespace

int gather_write(Handle& handle, const uint8_t* data, uint16_t count, uint16_t& done) {
    done = 0;
    if (handle.gathered.size() + count > gather_capacity) {
        if (int host_errno = send_gathered(handle); host_errno != 0) return host_errno;
    }
    if (handle.gathered.empty()) reserve_block(handle);
    if (handle.gathered.capacity() < gather_capacity) handle.gathered.reserve(gather_capacity);
    handle.gathered.insert(handle.gathered.end(), data, data + count);
    done = count;
    handle.position += count;
    return 0;
}

int finish_gathered(Handle& handle) {
    int host_errno = send_gathered(handle);
    // Cutting the file at its own size gives back what stands reserved past its end and loses
    // no byte. Room left reserved is a loss of room, never of data: a file system that will not
    // cut it back fails nothing.
    if (handle.reserved_past_end) {
        struct stat status {};
        if (fstat(handle.fd, &status) == 0) ftruncate(handle.fd, status.st_size);
        handle.reserved_past_end = false;
    }
    if (handle.reserved_end > 0) handle.reserved_end = 0;
    return host_errno;
}

}  // namespace files
