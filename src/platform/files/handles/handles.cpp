/*
 * Maps DOS handle numbers onto host descriptors kept in a fixed table, where the number is the
 * slot's index and a negative fd marks a free slot. An open resolves and checks the path, then
 * take_handle fills the slot; later calls find it through handle_of. Reads, cuts, commits, time
 * settings and closes first send what earlier writes gathered, so the host file is up to date
 * before they act. Host errnos become DOS errors on the way out, except that a full disk during a
 * write shows as a short count.
 */
#include "platform/files/handles/handles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/critical.h"
#include "platform/files/entries/attributes.h"
#include "platform/files/entries/dos_time.h"
#include "platform/files/handles/created_files.h"
#include "platform/files/handles/gathered_writes.h"
#include "platform/files/host_errors.h"
#include "platform/files/paths/ready_drives.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/state.h"

namespace files {

namespace {

// O_CLOEXEC keeps the descriptor out of programs executed later, and O_NOCTTY keeps a terminal
// from becoming the controlling one before check_opened turns it away.
constexpr int open_flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Indexed by the DOS access mode, so a mode above 2 has to be refused before the lookup, as
// open_file does.
constexpr int flags_of_access[] = {O_RDONLY, O_WRONLY, O_RDWR};

// Null for a number outside 5 to 19 or a slot that is not open; callers answer that with
// invalid_handle.
Handle* handle_of(FilesState& state, int handle) {
    if (handle < first_file_handle || handle >= handle_count) return nullptr;
    Handle& slot = state.handles.slots[handle];
    return slot.fd >= 0 ? &slot : nullptr;
}

// Opens a host path, raising "write protect" for a write on a read-only file system; -1 with
// errno set on failure.
int open_host(FilesState& state, int drive, const std::string& host_path, int flags, bool writing) {
    int fd = -1;
    // Hands back the errno as its result, the form write_with_protect works with, while the
    // descriptor comes out through the captured fd.
    auto attempt = [&] {
        fd = open(host_path.c_str(), flags | open_flags);
        return fd >= 0 ? 0 : errno;
    };
    int host_errno = writing ? write_with_protect(state.paths.critical, drive, attempt) : attempt();
    // Set again because other calls may have changed errno since the open; open_file reads it when
    // fd is negative.
    errno = host_errno;
    return fd;
}

// Checks what a descriptor opened: a regular file only. O_NONBLOCK, which keeps the open of a
// FIFO from blocking, has no effect on a regular file, so it stays.
Error check_opened(int fd, struct stat& status) {
    // Asks the descriptor, not the path, so the check holds for the file really opened even if the
    // entry was replaced after open_file looked at it.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return access_denied;
    return ok;
}

void take_file_size_signal(int) {}

// Past the file-size limit the kernel sends SIGXFSZ, which would end the process. From the first
// file opened for writing until the file services end, a handler that does nothing takes it, so
// a write fails with EFBIG instead and its count comes out short. A caught signal, unlike an
// ignored one, is back at its default in a child program; one the process was started with
// ignored stays so.
void catch_file_size_signal(FilesState& state) {
    if (state.handles.file_size_caught) return;
    struct sigaction before {};
    // Only asks for the present action, so an ignored signal can be left as it is. On these early
    // returns file_size_caught stays false and nothing is put back later.
    if (sigaction(SIGXFSZ, nullptr, &before) != 0) return;
    if (before.sa_handler == SIG_IGN || before.sa_handler == take_file_size_signal) return;
    struct sigaction catcher {};
    catcher.sa_handler = take_file_size_signal;
    catcher.sa_flags = SA_RESTART;
    sigemptyset(&catcher.sa_mask);
    if (sigaction(SIGXFSZ, &catcher, &state.handles.file_size_action) == 0)
        state.handles.file_size_caught = true;
}

void release_file_size_signal(FilesState& state) {
    if (!state.handles.file_size_caught) return;
    sigaction(SIGXFSZ, &state.handles.file_size_action, nullptr);
    state.handles.file_size_caught = false;
}

// Gives bytes to the host in this call; 0 or the errno that stopped it, done saying how many went.
int write_now(Handle& handle, const uint8_t* buffer, uint16_t count, uint16_t& done) {
    // done must come in as 0. With count 1000, a write that takes 600 is followed by one for the
    // 400 bytes from buffer + 600; if that one fails, done and the position stand at 600.
    while (done < count) {
        ssize_t put = write(handle.fd, buffer + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // Stays set even if later writes succeed, so that close_file can fail a created file
            // with a gap in it. A write of 0 bytes counts as a full disk, or the loop would not
            // end.
            handle.refused = true;
            return put < 0 ? errno : ENOSPC;
        }
        done = static_cast<uint16_t>(done + put);
        handle.position += put;
    }
    return 0;
}

}  // namespace

int free_handle(const FilesState& state) {
    for (int i = first_file_handle; i < handle_count; ++i) {
        if (state.handles.slots[i].fd < 0) return i;
    }
    return -1;
}

int take_handle(FilesState& state, int slot, int fd, const struct stat& status, bool writable,
                const PathEntry& entry, std::string_view host_name) {
    // The slot may have served another file, so every field is set here; a field added to Handle
    // needs its line too.
    Handle& handle = state.handles.slots[slot];
    handle.fd = fd;
    handle.device = status.st_dev;
    handle.inode = status.st_ino;
    handle.writable = writable;
    handle.archive_stored = false;
    handle.drive = entry.directory.drive;
    handle.host_name = host_name;
    handle.short_name = entry.name;
    handle.mode = status.st_mode;
    handle.opened_size = status.st_size;
    handle.position = 0;
    handle.written = false;
    handle.gathered.clear();
    handle.reserved_end = 0;
    handle.reserved_past_end = false;
    handle.refused = false;
    handle.committed = false;
    handle.awaiting_name = false;
    handle.unfinished_path.clear();
    handle.final_directory.clear();
    handle.final_name.clear();
    handle.replaces = false;
    // Only a handle opened purely for reading counts as a copy's source; one opened for both
    // reading and writing leaves last_read alone.
    if (!writable) {
        state.handles.last_read = slot;
        state.paths.read_source = ReadSource{true, handle.short_name, handle.host_name};
    }
    if (writable) catch_file_size_signal(state);
    return slot;
}

const Handle* open_source_named(const FilesState& state, const std::string& short_name) {
    // Closing the last file opened for reading does not bring back an earlier one: open A, open B,
    // close B gives null though A is still open.
    if (state.handles.last_read < 0) return nullptr;
    const Handle& source = state.handles.slots[state.handles.last_read];
    return source.short_name == short_name ? &source : nullptr;
}

bool is_open(const FilesState& state, dev_t device, ino_t inode) {
    for (const Handle& handle : state.handles.slots) {
        // Device and inode together identify the file, so it is found under another path or hard
        // link too.
        if (handle.fd >= 0 && handle.device == device && handle.inode == inode) return true;
    }
    return false;
}

Error open_file(FilesState& state, const std::string& path, int access_mode, int& handle) {
    // Keeps the low three bits: 0x42 becomes 2, reading and writing, while 0x43 becomes 3 and is
    // refused.
    int access = access_mode & 0x07;
    if (access > 2) return invalid_access;
    bool writing = access != 0;
    PathEntry entry;
    Access kind = writing ? Access::writing : Access::reading;
    if (Error error = resolve_entry(state.paths, path, kind, false, entry); error != ok)
        return error;
    struct stat status {};
    bool dangling = false;
    if (Error error = found_status(entry, status, dangling); error != ok) return error;
    if (dangling) return file_not_found;
    if (writing) {
        if (Error error = ensure_writable(state.paths, entry.directory.drive); error != ok)
            return error;
    }
    std::string host_path = entry.host_path();
    if (!S_ISREG(status.st_mode)) return access_denied;
    if (writing && is_protected(host_path, status, dangling)) return access_denied;
    // Found before the open, so a full table leaves no descriptor to close.
    int slot = free_handle(state);
    if (slot < 0) return too_many_open_files;
    int fd = open_host(state, entry.directory.drive, host_path, flags_of_access[access], writing);
    if (fd < 0) return errno == EROFS ? write_protect_error : dos_error(errno);
    struct stat opened {};
    if (check_opened(fd, opened) != ok) {
        close(fd);
        return access_denied;
    }
    handle = take_handle(state, slot, fd, opened, writing, entry, entry.found->host);
    return ok;
}

Error read_file(FilesState& state, int handle, uint8_t* buffer, uint16_t count, uint16_t& done) {
    done = 0;
    Handle* open_handle = handle_of(state, handle);
    if (open_handle == nullptr) return invalid_handle;
    // The read starts at the descriptor's own offset, which lags behind the handle while bytes are
    // still gathered.
    if (int host_errno = finish_gathered(*open_handle); host_errno != 0) {
        return dos_error(host_errno);
    }
    // A read that comes back short is asked again only before the end the file had when it was
    // opened: at that end it is the end, and asking again would cost a call that returns 0.
    while (done < count) {
        ssize_t got = read(open_handle->fd, buffer + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        // Bytes already read are worth more than the error: the call succeeds with a short count.
        if (got < 0) return done > 0 ? ok : dos_error(errno);
        if (got == 0) break;
        done = static_cast<uint16_t>(done + got);
        open_handle->position += got;
        // For a file of 1000 bytes read 512 at a time, the second call gets 488, reaches 1000 and
        // stops without asking again.
        if (open_handle->position >= open_handle->opened_size) break;
    }
    return ok;
}

Error write_file(FilesState& state, int handle, const uint8_t* buffer, uint16_t count,
                 uint16_t& done) {
    done = 0;
    Handle* open_handle = handle_of(state, handle);
    if (open_handle == nullptr) return invalid_handle;
    if (!open_handle->writable) return access_denied;
    open_handle->committed = false;
    if (!open_handle->archive_stored) {
        store_written_archive(open_handle->fd);
        open_handle->archive_stored = true;
    }
    int host_errno = 0;
    // The gathered bytes go out first so that lseek gives the true position. Cutting a 1000-byte
    // file at 300 leaves 300 bytes.
    if (count == 0) {
        if (host_errno = finish_gathered(*open_handle); host_errno != 0) {
            return dos_error(host_errno);
        }
        off_t here = lseek(open_handle->fd, 0, SEEK_CUR);
        return here >= 0 && ftruncate(open_handle->fd, here) == 0 ? ok : dos_error(errno);
    }
    if (open_handle->written) {
        host_errno = gather_write(*open_handle, buffer, count, done);
    } else {
        // Set before the attempt, so even after a failed first write the next one is gathered.
        open_handle->written = true;
        host_errno = write_now(*open_handle, buffer, count, done);
    }
    // Running out of room is no error to a DOS program: if 200 of 512 bytes fit in a first write,
    // it gets ok with done = 200. Other errnos become DOS errors.
    bool disk_full = host_errno == ENOSPC || host_errno == EFBIG || host_errno == EDQUOT;
    return host_errno == 0 || disk_full ? ok : dos_error(host_errno);
}

Error commit_file(FilesState& state, int handle) {
    Handle* open_handle = handle_of(state, handle);
    if (open_handle == nullptr) return invalid_handle;
    int host_errno = finish_gathered(*open_handle);
    // A failed sync marks the file refused, since bytes the host had accepted may not have reached
    // the device. A read-only handle skips the sync and is not marked committed.
    if (host_errno == 0 && open_handle->writable && fdatasync(open_handle->fd) != 0) {
        host_errno = errno;
        open_handle->refused = true;
    }
    open_handle->committed = host_errno == 0 && open_handle->writable;
    return host_errno == 0 ? ok : dos_error(host_errno);
}

Error close_file(FilesState& state, int handle) {
    Handle* open_handle = handle_of(state, handle);
    if (open_handle == nullptr) return invalid_handle;
    int host_errno = finish_gathered(*open_handle);
    Error error = ok;
    if (open_handle->awaiting_name) {
        // A created file the host refused bytes of is not whole, whichever call was told.
        if (host_errno == 0 && open_handle->refused) host_errno = EIO;
        // The descriptor is not closed in this branch; it goes along with the handle, and
        // host_errno tells whether the file is whole.
        error = finish_created_file(state, *open_handle, host_errno);
    } else {
        // An interrupted close is not repeated, because Linux has already released the descriptor.
        // The slot is freed below even after an error, so a failed close cannot be tried again.
        if (close(open_handle->fd) != 0 && errno != EINTR && host_errno == 0) host_errno = errno;
        error = host_errno == 0 ? ok : dos_error(host_errno);
    }
    *open_handle = Handle{};
    if (state.handles.last_read == handle) {
        state.handles.last_read = -1;
        state.paths.read_source = ReadSource{};
    }
    return error;
}

Error set_handle_time(FilesState& state, int handle, uint16_t date, uint16_t time) {
    Handle* open_handle = handle_of(state, handle);
    if (open_handle == nullptr) return invalid_handle;
    // Bytes sent after the time was set would move it to the present.
    if (int host_errno = finish_gathered(*open_handle); host_errno != 0) {
        return dos_error(host_errno);
    }
    // UTIME_OMIT leaves the access time as it is.
    timespec times[2] = {{0, UTIME_OMIT}, {unpack_time(date, time), 0}};
    int host_errno = write_with_protect(state.paths.critical, open_handle->drive, [&] {
        return futimens(open_handle->fd, times) == 0 ? 0 : errno;
    });
    return host_errno == 0 ? ok : dos_error(host_errno);
}

void close_all_files(FilesState& state) {
    for (Handle& handle : state.handles.slots) {
        if (handle.fd >= 0) {
            // Errors have nobody to go to here and are dropped. Files still awaiting a name do not
            // get it, as finish_created_file is not called.
            finish_gathered(handle);
            close(handle.fd);
            drop_created_file(handle);
        }
        handle = Handle{};
    }
    state.handles.last_read = -1;
    state.paths.read_source = ReadSource{};
    // Comes last, so the sends above can still meet the file-size limit without ending the
    // process.
    release_file_size_signal(state);
}

}  // namespace files
