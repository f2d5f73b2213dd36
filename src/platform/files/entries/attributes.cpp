#include "platform/files/entries/attributes.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "platform/files/critical.h"
#include "platform/files/handles/handles.h"
#include "platform/files/host_errors.h"
#include "platform/files/paths/ready_drives.h"
#include "platform/files/state.h"

namespace files {

namespace {

constexpr const char* xattr_name = "user.DOSATTRIB";
constexpr uint32_t changeable = read_only | hidden | system | archive;
constexpr uint32_t unstored_bits = hidden | system | archive;  // what an entry shows unstored
constexpr size_t usual_value_size = 256;  // bytes; a longer value is read in a second call
constexpr int archive_settle_attempts =
    50;  // milliseconds, at most, for a clear archive bit to hold

bool newer_or_same(const timespec& a, const timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

bool is_dot_name(std::string_view host_name) {
    return !host_name.empty() && host_name[0] == '.';
}

// Reads the value through a getxattr-like call of the path or the descriptor.
template <typename GetValue>
StoredValue read_value(GetValue get) {
    StoredValue stored;
    uint8_t usual[usual_value_size];
    ssize_t size = get(usual, sizeof usual);
    if (size > 0) {
        parse_dos_attrib(usual, static_cast<size_t>(size), stored);
        return stored;
    }
    if (size < 0 && errno == ERANGE) {
        ssize_t needed = get(nullptr, 0);
        if (needed <= 0) return stored;
        std::vector<uint8_t> value(static_cast<size_t>(needed));
        size = get(value.data(), value.size());
        if (size > 0) parse_dos_attrib(value.data(), static_cast<size_t>(size), stored);
    }
    return stored;
}

int set_value(const std::string& host_path, const std::string& bytes) {
    return setxattr(host_path.c_str(), xattr_name, bytes.data(), bytes.size(), 0) == 0 ? 0 : errno;
}

// Stores a value, giving the owner write permission for the moment of the change when Linux
// refuses a user attribute on a file its owner cannot write. Returns 0 or the errno.
int store_value(const std::string& host_path, const std::string& bytes) {
    int host_errno = set_value(host_path, bytes);
    if (host_errno != EACCES && host_errno != EPERM) return host_errno;
    struct stat status {};
    if (stat(host_path.c_str(), &status) != 0 || (status.st_mode & S_IWUSR) != 0) return host_errno;
    if (chmod(host_path.c_str(), status.st_mode | S_IWUSR) != 0) return host_errno;
    host_errno = set_value(host_path, bytes);
    chmod(host_path.c_str(), status.st_mode & 07777);
    return host_errno;
}

// Puts back what an entry stored before a change that could not be finished.
void restore_value(const std::string& host_path, const StoredValue& old) {
    if (old.form == StoredForm::none) {
        removexattr(host_path.c_str(), xattr_name);
    } else {
        store_value(host_path, old.bytes);
    }
}

int change_mode(const std::string& host_path, mode_t mode) {
    return chmod(host_path.c_str(), mode) == 0 ? 0 : errno;
}

// A clear archive bit holds only when the change time is newer than the modification time. A
// file written in the same clock tick needs the attribute stored again in a later tick, and
// storing the value it already has does not move the change time, so each attempt stores
// another spelling of the same value first.
void settle_clear_archive(const std::string& host_path) {
    for (int attempt = 0; attempt < archive_settle_attempts; ++attempt) {
        struct stat status {};
        if (stat(host_path.c_str(), &status) != 0) return;
        if (!newer_or_same(status.st_mtim, status.st_ctim)) return;
        if (attempt > 0) {
            timespec pause{0, 1000000};
            nanosleep(&pause, nullptr);
        }
        StoredValue stored = read_stored_value(host_path);
        if (stored.form == StoredForm::none) return;
        if (store_value(host_path, other_spelling(stored, stored.attributes)) != 0) return;
        if (store_value(host_path, value_with(stored, stored.attributes)) != 0) return;
    }
}

uint8_t hidden_system_archive(std::string_view host_name, const struct stat& status, bool dangling,
                              const StoredValue& stored) {
    uint8_t bits = is_dot_name(host_name) ? hidden : 0;
    bool plain_file = !dangling && S_ISREG(status.st_mode);
    if (dangling || (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))) bits |= system;
    if (stored.form != StoredForm::none) {
        bits |= stored.attributes & unstored_bits;
        if (plain_file && newer_or_same(status.st_mtim, status.st_ctim)) bits |= archive;
    } else if (plain_file) {
        bits |= archive;
    }
    return bits;
}

bool shows_read_only(const struct stat& status, bool dangling, const StoredValue& stored) {
    if (dangling) return false;
    if ((stored.attributes & read_only) != 0) return true;
    return !S_ISDIR(status.st_mode) && (status.st_mode & S_IWUSR) == 0;
}

// The mode that shows the wanted read-only bit: Protect takes every write bit away, Unprotect
// gives the owner write permission. A directory keeps its mode, and so does an entry whose
// read-only bit does not change.
mode_t wanted_mode(const struct stat& status, bool was_read_only, bool want_read_only) {
    mode_t mode = status.st_mode & 07777;
    if (S_ISDIR(status.st_mode) || was_read_only == want_read_only) return mode;
    return want_read_only ? mode & ~mode_t{0222} : mode | S_IWUSR;
}

}  // namespace

StoredValue read_stored_value(const std::string& host_path) {
    return read_value([&](void* value, size_t size) {
        return getxattr(host_path.c_str(), xattr_name, value, size);
    });
}

namespace {

// The kernel's call that reads an extended attribute of a name in an open directory, which the
// C library here may not name yet; its number is the same on every architecture.
#ifdef SYS_getxattrat
constexpr long getxattrat_call = SYS_getxattrat;
#else
constexpr long getxattrat_call = 464;
#endif

struct XattrArguments {
    uint64_t value;  // address of the buffer
    uint32_t size;   // bytes of the buffer
    uint32_t flags;  // none for reading
};

// getxattr of a name in an open directory, following a link as getxattr does; ENOSYS where
// the kernel lacks the call.
ssize_t get_value_at(int directory_fd, const std::string& host_name, void* value, size_t size) {
    XattrArguments arguments{reinterpret_cast<uintptr_t>(value), static_cast<uint32_t>(size), 0};
    return static_cast<ssize_t>(syscall(getxattrat_call, directory_fd, host_name.c_str(), 0,
                                        xattr_name, &arguments, sizeof arguments));
}

}  // namespace

StoredValue read_stored_value_at(int directory_fd, const std::string& host_directory,
                                 std::string_view host_name) {
    std::string name(host_name);
    bool unsupported = false;
    StoredValue stored = read_value([&](void* value, size_t size) {
        ssize_t result = get_value_at(directory_fd, name, value, size);
        if (result < 0 && (errno == ENOSYS || errno == EPERM)) unsupported = true;
        return result;
    });
    return unsupported ? read_stored_value(host_join(host_directory, host_name)) : stored;
}

int entry_status_at(int directory_fd, std::string_view host_name, struct stat& status,
                    bool& dangling) {
    dangling = false;
    std::string name(host_name);
    if (fstatat(directory_fd, name.c_str(), &status, 0) == 0) return 0;
    int host_errno = errno;
    if (fstatat(directory_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode)) {
        dangling = true;
        return 0;
    }
    return host_errno;
}

int entry_status(const std::string& host_path, struct stat& status, bool& dangling) {
    dangling = false;
    if (stat(host_path.c_str(), &status) == 0) return 0;
    int host_errno = errno;
    if (lstat(host_path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        dangling = true;
        return 0;
    }
    return host_errno;
}

uint8_t dos_attributes(const std::string& host_path, std::string_view host_name,
                       const struct stat& status, bool dangling) {
    StoredValue stored = dangling ? StoredValue{} : read_stored_value(host_path);
    return dos_attributes(stored, host_name, status, dangling);
}

uint8_t dos_attributes(const StoredValue& stored, std::string_view host_name,
                       const struct stat& status, bool dangling) {
    uint8_t bits = hidden_system_archive(host_name, status, dangling, stored);
    if (!dangling && S_ISDIR(status.st_mode)) bits |= directory;
    if (shows_read_only(status, dangling, stored)) bits |= read_only;
    return bits;
}

bool is_protected(const std::string& host_path, const struct stat& status, bool dangling) {
    if (dangling) return false;
    if ((status.st_mode & S_IWUSR) == 0) return true;
    return (read_stored_value(host_path).attributes & read_only) != 0;
}

Error found_status(const PathEntry& entry, struct stat& status, bool& dangling) {
    if (!entry.found) return entry.is_dot() ? access_denied : file_not_found;
    int host_errno = entry_status(entry.host_path(), status, dangling);
    return host_errno == 0 ? ok : dos_error(host_errno);
}

Error set_entry_attributes(FilesState& state, const PathEntry& entry, uint16_t attributes) {
    struct stat status {};
    bool dangling = false;
    if (Error error = found_status(entry, status, dangling); error != ok) return error;
    if (dangling) return file_not_found;
    if (is_open(state, status.st_dev, status.st_ino)) return access_denied;
    if (Error error = ensure_writable(state.paths, entry.directory.drive); error != ok)
        return error;
    std::string_view host_name = entry.found->host;
    if (is_dot_name(host_name) && (attributes & hidden) == 0) return access_denied;
    std::string host_path = entry.host_path();
    int drive = entry.directory.drive;

    // 1. The new word keeps every bit this call does not set; the mode follows read-only.
    StoredValue old = read_stored_value(host_path);
    bool is_directory = S_ISDIR(status.st_mode);
    uint32_t word = (old.attributes & ~changeable) | (attributes & changeable) |
                    (is_directory ? uint32_t{directory} : 0);
    mode_t old_mode = status.st_mode & 07777;
    bool want_read_only = (attributes & read_only) != 0;
    mode_t mode = wanted_mode(status, shows_read_only(status, false, old), want_read_only);

    // 2. Where nothing is stored and the entry already shows what is wanted, storing only tells
    // Samba the same: a host that cannot store it neither fails the change nor asks about it.
    bool store_optional =
        old.form == StoredForm::none &&
        hidden_system_archive(host_name, status, false, old) == (attributes & unstored_bits) &&
        !(is_directory && want_read_only);
    auto store_step = [&] {
        if (old.form != StoredForm::none && word == old.attributes) return 0;
        auto store = [&] { return store_value(host_path, value_with(old, word)); };
        if (!store_optional) return write_with_protect(state.paths.critical, drive, store);
        store();
        return 0;
    };
    auto mode_step = [&] {
        if (mode == old_mode) return 0;
        return write_with_protect(state.paths.critical, drive,
                                  [&] { return change_mode(host_path, mode); });
    };

    // 3. The bits are stored while the owner may still write the file, and taken back when the
    // second step fails.
    if (mode != old_mode && (mode & S_IWUSR) == 0) {
        if (int host_errno = store_step(); host_errno != 0) return dos_error(host_errno);
        if (int host_errno = mode_step(); host_errno != 0) {
            restore_value(host_path, old);
            return dos_error(host_errno);
        }
    } else {
        if (int host_errno = mode_step(); host_errno != 0) return dos_error(host_errno);
        if (int host_errno = store_step(); host_errno != 0) {
            change_mode(host_path, old_mode);
            return dos_error(host_errno);
        }
    }
    if (S_ISREG(status.st_mode) && (attributes & archive) == 0) settle_clear_archive(host_path);
    return ok;
}

int keep_attributes_for_rename(const std::string& host_path, std::string_view host_name,
                               std::string_view new_host_name, const struct stat& status,
                               StoredValue& before, bool& stored) {
    stored = false;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return 0;
    before = read_stored_value(host_path);
    uint8_t shown = hidden_system_archive(host_name, status, false, before);
    bool loses_hidden =
        (shown & hidden) != 0 && (before.attributes & hidden) == 0 && !is_dot_name(new_host_name);
    bool loses_archive = before.form != StoredForm::none && (shown & archive) != 0 &&
                         (before.attributes & archive) == 0;
    if (!loses_hidden && !loses_archive) return 0;
    uint32_t word = (before.attributes & ~uint32_t{hidden | archive}) |
                    (shown & (hidden | archive)) |
                    (S_ISDIR(status.st_mode) ? uint32_t{directory} : 0);
    int host_errno = store_value(host_path, value_with(before, word));
    stored = host_errno == 0;
    return host_errno;
}

void put_back_value(const std::string& host_path, const StoredValue& before) {
    restore_value(host_path, before);
}

void store_created_attributes(int fd, const std::string& replaced_path,
                              const std::string& created_path, uint16_t attributes) {
    StoredValue old = replaced_path.empty() ? StoredValue{} : read_stored_value(replaced_path);
    uint32_t word =
        (old.attributes & ~changeable) | archive | (attributes & (read_only | hidden | system));
    std::string bytes = value_with(old, word);
    if (fsetxattr(fd, xattr_name, bytes.data(), bytes.size(), 0) == 0) return;
    if (errno == EACCES || errno == EPERM) store_value(created_path, bytes);
}

void store_written_archive(int fd) {
    StoredValue old = read_value(
        [&](void* value, size_t size) { return fgetxattr(fd, xattr_name, value, size); });
    if (old.form != StoredForm::none && (old.attributes & archive) != 0) return;
    std::string bytes = value_with(old, old.attributes | archive);
    fsetxattr(fd, xattr_name, bytes.data(), bytes.size(), 0);
}

}  // namespace files
