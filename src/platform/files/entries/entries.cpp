/*
 * Carries out the DOS calls that work on an entry by its path: changing, making and removing
 * directories, deleting, renaming, and reading or setting attributes. Apart from the change of
 * directory, which walks the whole path, a path is first resolved to a PathEntry, then the DOS
 * rules are checked in the order that decides which error the program sees. Only then is the drive
 * made ready for writing and the host changed inside write_with_protect. The name tables and
 * searches in FilesState are told after the host call has succeeded, so a failed call leaves them
 * as they were.
 */
#include "platform/files/entries/entries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/critical.h"
#include "platform/files/entries/attributes.h"
#include "platform/files/entries/move_across.h"
#include "platform/files/entries/new_names.h"
#include "platform/files/handles/created_files.h"
#include "platform/files/handles/handles.h"
#include "platform/files/host_errors.h"
#include "platform/files/names/final_names.h"
#include "platform/files/paths/ready_drives.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/state.h"

namespace files {

namespace {

// Turns the 0 or -1 of a host call into 0 or the errno, the form the steps given to
// write_with_protect return. It must wrap the call directly, before another call can overwrite
// errno.
int host_result(int result) {
    return result == 0 ? 0 : errno;
}

// True when a directory is the current directory of some drive.
bool is_a_current_directory(const FilesState& state, const PathEntry& entry,
                            const struct stat& status) {
    // Two tests are needed. The DOS names settle it on the entry's own drive; device and inode
    // then find the same host directory when another drive's current directory reaches it by a
    // different path or through a link. A drive that is not mapped, or whose directory cannot be
    // read, is skipped.
    std::vector<std::string> dos = entry.directory.dos;
    dos.push_back(entry.name);
    if (state.paths.drives[entry.directory.drive].current == dos) return true;
    for (const Drive& drive : state.paths.drives) {
        struct stat current {};
        if (!drive.mapped || stat(drive.current_host.c_str(), &current) != 0) continue;
        if (current.st_dev == status.st_dev && current.st_ino == status.st_ino) return true;
    }
    return false;
}

// The entry is gone from the host: its directory's table forgets it, and a search going through
// that directory looks at its entries again rather than trusting what it looked at ahead.
void forget_entry(FilesState& state, PathEntry& entry) {
    // Copied first, because the host name is reached through found, which the next line clears.
    std::string host_name(entry.found->host);
    entry.found.reset();
    entry.names.reset();
    note_entry_removed(state.paths.tables, entry.directory.host, host_name);
    forget_lookaheads(state.searches, entry.directory.host);
}

}  // namespace

Error change_current_directory(FilesState& state, const std::string& path) {
    DosPath dos_path;
    if (Error error = parse_dos_path(state.paths, path, dos_path); error != ok) return error;
    // A relative path without parts names no directory to change to. An absolute one without parts
    // goes on, and makes the root current.
    if (!dos_path.absolute && dos_path.parts.empty()) return path_not_found;
    if (Error error = ensure_ready(state.paths, dos_path.drive, false); error != ok) return error;
    for (const std::string& part : dos_path.parts) {
        if (has_wildcards(part)) return path_not_found;
    }
    Place place;
    // The walk fills a local Place, so on failure the drive keeps its old directory.
    if (Error error = walk_directories(state.paths, dos_path, dos_path.parts.size(), place);
        error != ok) {
        return error;
    }
    Drive& drive = state.paths.drives[dos_path.drive];
    // The DOS parts and the host path must change together: is_a_current_directory compares the
    // first and calls stat on the second.
    drive.current = std::move(place.dos);
    drive.current_host = std::move(place.host);
    return ok;
}

Error make_directory(FilesState& state, const std::string& path) {
    PathEntry entry;
    if (Error error = resolve_entry(state.paths, path, Access::writing, false, entry);
        error != ok) {
        return error;
    }
    if (entry.last.empty()) return path_not_found;
    if (entry.is_dot() || entry.found) return access_denied;
    std::vector<std::string> dos = entry.directory.dos;
    dos.push_back(entry.name);
    // The length counts the whole path with the new name; one of exactly longest_dos_directory
    // still passes.
    if (dos_directory_length(dos) > longest_dos_directory) return path_not_found;
    if (Error error = ensure_writable(state.paths, entry.directory.drive); error != ok)
        return error;
    std::string host = host_join(entry.directory.host,
                                 new_host_name(state.listed, entry.directory.host, entry.name));
    int host_errno = write_with_protect(state.paths.critical, entry.directory.drive,
                                        [&] { return host_result(mkdir(host.c_str(), 0777)); });
    if (host_errno != 0) return dos_error(host_errno);
    entry.names.reset();
    // The table wants the host name, which new_host_name may have spelled differently from
    // entry.name, so it is cut from the host path: "/srv/c/Data" gives "Data".
    note_entry_added(state.paths.tables, entry.directory.host, host.substr(host.rfind('/') + 1));
    return ok;
}

Error remove_directory_entry(FilesState& state, const std::string& path) {
    PathEntry entry;
    if (Error error = resolve_entry(state.paths, path, Access::writing, false, entry);
        error != ok) {
        return error;
    }
    if (entry.last.empty() || entry.is_dot()) return access_denied;
    struct stat status {};
    bool dangling = false;
    // Tested apart from found_status, whose file_not_found would be the wrong answer here; its
    // other errors become path_not_found too.
    if (!entry.found) return path_not_found;
    if (Error error = found_status(entry, status, dangling); error != ok) return path_not_found;
    if (dangling || !S_ISDIR(status.st_mode)) return path_not_found;
    if (is_a_current_directory(state, entry, status)) return current_directory;
    // A directory whose owner lacks write permission is refused here as well, although its
    // attribute byte shows read-only only for the stored bit.
    if (is_protected(entry.host_path(), status, dangling)) return access_denied;
    if (Error error = ensure_writable(state.paths, entry.directory.drive); error != ok)
        return error;
    std::string host = entry.host_path();
    int host_errno = write_with_protect(state.paths.critical, entry.directory.drive,
                                        [&] { return host_result(rmdir(host.c_str())); });
    if (host_errno == ENOTDIR) return access_denied;  // a link to a directory
    if (host_errno != 0) return dos_error(host_errno);
    forget_entry(state, entry);
    return ok;
}

Error delete_entry(FilesState& state, const std::string& path) {
    PathEntry entry;
    if (Error error = resolve_entry(state.paths, path, Access::writing, false, entry);
        error != ok) {
        return error;
    }
    // When this returns true the delete is finished, and none of the checks below apply to the
    // file.
    if (abandon_created_file(state, entry)) return ok;
    struct stat status {};
    bool dangling = false;
    if (Error error = found_status(entry, status, dangling); error != ok) return error;
    if (!dangling && S_ISDIR(status.st_mode)) return access_denied;
    // Compared by device and inode, so a file held open through another name or link is found too.
    // A dangling link has no target to compare, and the unlink below removes the link itself.
    if (!dangling && is_open(state, status.st_dev, status.st_ino)) return access_denied;
    if (is_protected(entry.host_path(), status, dangling)) return access_denied;
    if (Error error = ensure_writable(state.paths, entry.directory.drive); error != ok)
        return error;
    std::string host = entry.host_path();
    int host_errno = write_with_protect(state.paths.critical, entry.directory.drive,
                                        [&] { return host_result(unlink(host.c_str())); });
    if (host_errno != 0) return dos_error(host_errno);
    forget_entry(state, entry);
    return ok;
}

Error rename_entry(FilesState& state, const std::string& old_path, const std::string& new_path) {
    DosPath old_dos;
    DosPath new_dos;
    if (Error error = parse_dos_path(state.paths, old_path, old_dos); error != ok) return error;
    if (Error error = parse_dos_path(state.paths, new_path, new_dos); error != ok) return error;
    // Decided from the parsed paths alone, before either entry is looked up, so different drives
    // win over a missing file.
    if (old_dos.drive != new_dos.drive) return not_same_device;

    // 1. The old entry must be there; the new name must be free.
    PathEntry from;
    if (Error error = resolve_entry(state.paths, old_path, Access::writing, false, from);
        error != ok) {
        return error;
    }
    struct stat status {};
    bool dangling = false;
    if (from.last.empty()) return path_not_found;
    if (Error error = found_status(from, status, dangling); error != ok) return error;
    PathEntry to;
    if (Error error = resolve_entry(state.paths, new_path, Access::writing, false, to);
        error != ok) {
        return error;
    }
    if (to.last.empty()) return path_not_found;
    if (to.is_dot()) return access_denied;
    // Moving under its own short name, an entry keeps its host name: the name that stands in the
    // way is that host name, whatever the alias belongs to there.
    bool keeps_host_name = to.name == from.found->short_name;
    // In the same directory this finds the entry itself, so renaming it to its own short name is
    // refused below.
    if (keeps_host_name) to.found = to.names->find_host(from.found->host);
    if (to.found) return access_denied;

    // 2. A directory keeps its parent.
    bool is_directory = !dangling && S_ISDIR(status.st_mode);
    if (is_directory) {
        struct stat old_parent {};
        struct stat new_parent {};
        // Parents are compared by device and inode, since two spellings can reach one directory. A
        // parent that cannot be read counts as a different one.
        if (stat(from.directory.host.c_str(), &old_parent) != 0 ||
            stat(to.directory.host.c_str(), &new_parent) != 0 ||
            old_parent.st_dev != new_parent.st_dev || old_parent.st_ino != new_parent.st_ino) {
            return access_denied;
        }
        std::vector<std::string> dos = to.directory.dos;
        dos.push_back(to.name);
        if (dos_directory_length(dos) > longest_dos_directory) return path_not_found;
    }
    if (Error error = ensure_writable(state.paths, from.directory.drive); error != ok) return error;

    // 3. The new host name.
    std::string host_name = keeps_host_name
                                ? std::string(from.found->host)
                                : new_host_name(state.listed, to.directory.host, to.name);
    // Both host paths are built now, while from.found is still set; forget_entry clears it at the
    // end.
    std::string old_host = from.host_path();
    std::string new_host = host_join(to.directory.host, host_name);

    // 4. The entry keeps every attribute under its new name; a file system that stores none
    // cannot keep those the name gave.
    StoredValue before;
    bool stored = false;
    if (!dangling) {
        int host_errno = write_with_protect(state.paths.critical, from.directory.drive, [&] {
            return keep_attributes_for_rename(old_host, from.found->host, host_name, status, before,
                                              stored);
        });
        // ENOTSUP lets the rename go on without the stored bits; any other failure stops it while
        // the old name is still in place.
        if (host_errno != 0 && host_errno != ENOTSUP) return dos_error(host_errno);
    }
    std::string temporary_name;
    int host_errno = write_with_protect(state.paths.critical, from.directory.drive, [&] {
        int result = take_free_name(old_host, new_host);
        // One DOS drive can span several host file systems, where a plain rename gives EXDEV. A
        // file is then moved by move_across_file_systems; a directory keeps the error.
        if (result != EXDEV || is_directory) return result;
        result = move_across_file_systems(old_host, new_host, temporary_name);
        // The temporary name is noted whether or not the move succeeded, as the result is returned
        // only afterwards.
        if (!temporary_name.empty()) {
            note_entry_passed(state.paths.tables, to.directory.host, temporary_name);
        }
        return result;
    });
    // After a failure the value goes back under the old path, and only if step 4 really stored
    // one.
    if (host_errno != 0 && stored) put_back_value(old_host, before);
    // The drives were found equal above, so the program gets access_denied rather than
    // not_same_device.
    if (host_errno == EXDEV) return access_denied;
    if (host_errno != 0) return dos_error(host_errno);
    to.names.reset();
    // The old name is forgotten before the new one is added, which keeps the order right when both
    // are in one directory.
    forget_entry(state, from);
    note_entry_added(state.paths.tables, to.directory.host, host_name);
    return ok;
}

Error get_entry_attributes(FilesState& state, const std::string& path, uint16_t& attributes) {
    PathEntry entry;
    if (Error error = resolve_entry(state.paths, path, Access::reading, false, entry);
        error != ok) {
        return error;
    }
    struct stat status {};
    bool dangling = false;
    if (Error error = found_status(entry, status, dangling); error != ok) return error;
    // found_status returned ok, so entry.found is set. A dangling link gets this far too, and
    // shows as a system file.
    attributes = dos_attributes(entry.host_path(), entry.found->host, status, dangling);
    return ok;
}

Error set_attributes_of(FilesState& state, const std::string& path, uint16_t attributes) {
    PathEntry entry;
    if (Error error = resolve_entry(state.paths, path, Access::writing, false, entry);
        error != ok) {
        return error;
    }
    // Other bits are dropped without an error: 31h, which includes the directory bit 10h, is
    // passed on as 21h.
    return set_entry_attributes(state, entry, attributes & (read_only | hidden | system | archive));
}

}  // namespace files
