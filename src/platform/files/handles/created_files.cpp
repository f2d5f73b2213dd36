#include "platform/files/handles/created_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/critical.h"
#include "platform/files/entries/attributes.h"
#include "platform/files/entries/entries.h"
#include "platform/files/entries/new_names.h"
#include "platform/files/handles/handles.h"
#include "platform/files/host_errors.h"
#include "platform/files/names/final_names.h"
#include "platform/files/names/unfinished_copies.h"
#include "platform/files/paths/ready_drives.h"
#include "platform/files/state.h"

namespace files {

namespace {

constexpr mode_t new_file_mode = 0666;  // less the umask
constexpr mode_t permission_bits = 0777;

std::string base_name(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

void set_permissions(int fd, mode_t mode, struct stat& status) {
    if (fchmod(fd, mode) == 0) status.st_mode = (status.st_mode & ~mode_t{07777}) | mode;
}

// Whether the file under the name may be replaced where DOS would truncate it: a regular file
// (through a link, the file it leads to), not read-only, that this process could write and that
// no handle holds open, however it is reached.
Error check_replaceable(FilesState& state, int drive, const std::string& host_path,
                        struct stat& old) {
    bool dangling = false;
    if (int host_errno = entry_status(host_path, old, dangling); host_errno != 0) {
        return dos_error(host_errno);
    }
    if (dangling || !S_ISREG(old.st_mode) || is_protected(host_path, old, dangling)) {
        return access_denied;
    }
    if (is_open(state, old.st_dev, old.st_ino)) return access_denied;
    int host_errno = write_with_protect(state.paths.critical, drive, [&] {
        return faccessat(AT_FDCWD, host_path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
    });
    return host_errno == 0 ? ok : dos_error(host_errno);
}

// The new file in the entry's directory: with no name where the file system can, else under a
// temporary one (temporary then set). Raises "write protect" on a read-only file system; -1 with
// errno set on failure.
int open_created(FilesState& state, const PathEntry& entry, std::string& temporary) {
    int fd = -1;
    int host_errno = write_with_protect(state.paths.critical, entry.directory.drive, [&] {
        if (state.handles.unnamed_files) fd = open_unnamed(entry.directory.host, new_file_mode);
        if (!state.handles.unnamed_files ||
            (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))) {
            fd = open_unfinished(entry.directory.host, new_file_mode, temporary);
        }
        return fd >= 0 ? 0 : errno;
    });
    errno = host_errno;
    return fd;
}

// A file that replaces another keeps its permissions, owner and group, as far as this process
// may give them; the set-ID bits are not given to new data.
void keep_owner_and_mode(int fd, const struct stat& old, struct stat& status) {
    if (old.st_uid != status.st_uid || old.st_gid != status.st_gid) {
        if (fchown(fd, old.st_uid, old.st_gid) == 0 ||
            fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
            status.st_gid = old.st_gid;
        }
    }
    set_permissions(fd, old.st_mode & permission_bits, status);
}

// A new copy is executable where its source is, for the classes that may read it.
void give_execute_bits(int fd, mode_t source_mode, struct stat& status) {
    if ((source_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return;
    mode_t mode = status.st_mode & 07777;
    if ((source_mode & S_IXUSR) != 0 && (mode & S_IRUSR) != 0) mode |= S_IXUSR;
    if ((source_mode & S_IXGRP) != 0 && (mode & S_IRGRP) != 0) mode |= S_IXGRP;
    if ((source_mode & S_IXOTH) != 0 && (mode & S_IROTH) != 0) mode |= S_IXOTH;
    set_permissions(fd, mode, status);
}

// Archive always, and read-only, hidden and system from the create call, stored before
// read-only takes away the write bits, while the new handle still writes.
void give_create_attributes(int fd, const std::string& replaced_path,
                            const std::string& created_path, uint16_t attributes,
                            struct stat& status) {
    store_created_attributes(fd, replaced_path, created_path, attributes);
    if ((attributes & read_only) != 0) set_permissions(fd, status.st_mode & 07555, status);
}

bool same_directory(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Gives the file its name: over the entry it replaces, or where none stands, so that a file
// another program made meanwhile is not lost.
int take_name(const std::string& temporary, const std::string& final_path, bool replaces) {
    if (!replaces) return take_free_name(temporary, final_path);
    return std::rename(temporary.c_str(), final_path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Error create_file(FilesState& state, const std::string& path, uint16_t attributes, int& handle) {
    PathEntry entry;
    if (Error error = resolve_entry(state.paths, path, Access::writing, false, entry);
        error != ok) {
        return error;
    }
    if (entry.last.empty()) return path_not_found;
    if (entry.is_dot()) return access_denied;
    if (Error error = ensure_writable(state.paths, entry.directory.drive); error != ok)
        return error;
    int slot = free_handle(state);
    if (slot < 0) return too_many_open_files;

    // 1. The name: the entry standing there, or a new host name (the source's when it is open).
    bool replaces = entry.found.has_value();
    const Handle* source = replaces ? nullptr : open_source_named(state, entry.name);
    std::string host_name;
    std::string replaced_path;
    struct stat old {};
    if (replaces) {
        host_name = entry.found->host;
        replaced_path = entry.host_path();
        if (Error error = check_replaceable(state, entry.directory.drive, replaced_path, old);
            error != ok) {
            return error;
        }
    } else {
        host_name = source != nullptr
                        ? source->host_name
                        : new_host_name(state.listed, entry.directory.host, entry.name);
    }

    // 2. The file without its name, which no listing shows.
    std::string temporary;
    int fd = open_created(state, entry, temporary);
    if (fd < 0) return dos_error(errno);
    if (!temporary.empty()) {
        note_unlisted_change(state.paths.tables, entry.directory.host, base_name(temporary), true);
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0) {
        close(fd);
        if (!temporary.empty()) remove_unfinished(temporary);
        return access_denied;
    }

    // 3. What it keeps of the file it replaces or of its source, and the attributes asked for.
    if (replaces) {
        keep_owner_and_mode(fd, old, opened);
    } else if (source != nullptr) {
        give_execute_bits(fd, source->mode, opened);
    }
    give_create_attributes(fd, replaced_path, temporary, attributes, opened);
    handle = take_handle(state, slot, fd, opened, true, entry, host_name);
    Handle& created = state.handles.slots[handle];
    created.archive_stored = true;
    created.awaiting_name = true;
    created.unfinished_path = std::move(temporary);
    created.final_directory = entry.directory.host;
    created.final_name = std::move(host_name);
    created.replaces = replaces;
    return ok;
}

Error finish_created_file(FilesState& state, Handle& handle, int host_errno) {
    handle.awaiting_name = false;
    std::string temporary = std::move(handle.unfinished_path);
    handle.unfinished_path.clear();
    const std::string& directory = handle.final_directory;
    std::string final_path = host_join(directory, handle.final_name);
    bool named = false;  // the file has its name already

    // 1. A file without any name gets one while it is open: its own where none stands, else a
    // temporary one from which it replaces the file there.
    if (host_errno == 0 && temporary.empty()) {
        if (handle.replaces) {
            host_errno = link_unfinished(handle.fd, directory, temporary);
            if (host_errno == 0) {
                note_unlisted_change(state.paths.tables, directory, base_name(temporary), true);
            }
        } else {
            host_errno = link_unnamed(handle.fd, final_path);
            named = host_errno == 0;
            if (named) note_entry_added(state.paths.tables, directory, handle.final_name);
        }
    }
    // 2. The close, which may still report a write the host refused.
    if (close(handle.fd) != 0 && errno != EINTR && host_errno == 0) host_errno = errno;
    handle.fd = -1;
    // 3. The name.
    if (host_errno == 0 && !named) host_errno = take_name(temporary, final_path, handle.replaces);
    if (!temporary.empty()) {
        if (host_errno != 0) {
            remove_unfinished(temporary);
        } else {
            forget_unfinished(temporary);
        }
        note_unlisted_change(state.paths.tables, directory, base_name(temporary), false);
    }
    if (host_errno != 0) {
        if (named && unlink(final_path.c_str()) == 0) {
            note_entry_removed(state.paths.tables, directory, handle.final_name);
        }
        return dos_error(host_errno);
    }
    if (!named) note_entry_added(state.paths.tables, directory, handle.final_name);
    if (handle.replaces) forget_lookaheads(state.searches, directory);
    if (!handle.committed) return ok;
    host_errno = sync_directory(directory);
    return host_errno == 0 ? ok : dos_error(host_errno);
}

bool abandon_created_file(FilesState& state, const PathEntry& entry) {
    if (entry.name.empty()) return false;
    for (Handle& handle : state.handles.slots) {
        if (handle.fd < 0 || !handle.awaiting_name) continue;
        bool same_name = handle.short_name == entry.name ||
                         (entry.found && entry.found->host == handle.final_name);
        if (!same_name || !same_directory(handle.final_directory, entry.directory.host)) continue;
        drop_created_file(handle);
        if (!handle.unfinished_path.empty()) {
            note_unlisted_change(state.paths.tables, handle.final_directory,
                                 base_name(handle.unfinished_path), false);
        }
        handle.unfinished_path.clear();
        return true;
    }
    return false;
}

void drop_created_file(Handle& handle) {
    handle.awaiting_name = false;
    if (!handle.unfinished_path.empty()) remove_unfinished(handle.unfinished_path);
}

}  // namespace files
