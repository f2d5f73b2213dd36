/*
 * Translates between DOS attribute bits and what a host entry offers: its mode bits, its name and
 * the extended attribute. For reading, entry_status supplies the status and dangling flag that
 * dos_attributes combines with the stored value. set_entry_attributes goes the other way: it
 * changes the mode first, then stores the remaining bits if the entry does not already show them.
 * Archive depends on comparing modification and change times, so the status used for it must be
 * current.
 */
#include "platform/files/attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/files/critical.h"
#include "platform/files/host_errors.h"

namespace files {

namespace {

constexpr const char* xattr_name = "user.DOSATTRIB";
// Read-only and directory are left out because the mode decides them; a stored value's copies of
// those bits are ignored on reading.
constexpr uint32_t stored_bits = hidden | system | archive;
constexpr int archive_settle_attempts =
    50;  // milliseconds, at most, for a clear archive bit to hold

// Equal times count as newer: a write sets both stamps alike, and that must read as changed data.
bool newer_or_same(const timespec& a, const timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

int hex_digit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes at most eight digits, so the value fits 32 bits, and stops at the first other byte: "0x22"
// followed by a NUL and more data gives 22h.
bool parse_hex(const uint8_t* data, size_t size, uint32_t& value) {
    if (size < 3 || data[0] != '0' || (data[1] != 'x' && data[1] != 'X')) return false;
    value = 0;
    size_t i = 2;
    for (; i < size && i < 10 && hex_digit(data[i]) >= 0; ++i)
        value = value * 16 + hex_digit(data[i]);
    return i > 2;
}

uint32_t little_endian(const uint8_t* data, size_t width) {
    uint32_t value = 0;
    for (size_t i = width; i-- > 0;) value = (value << 8) | data[i];
    return value;
}

// The binary form: a NUL-terminated string, a 16-bit version, the 16-bit union level, then a
// record whose attribute field comes first (version 1 and FFFFh) or second (versions 2 to 5),
// each field on its natural alignment.
bool parse_binary(const uint8_t* data, size_t size, uint32_t& value) {
    size_t at = 0;
    while (at < size && data[at] != 0) ++at;
    // Skips the NUL and rounds up to an even offset: after "0x22" the NUL is at 4 and the version
    // at 6, so the record begins at 12. Without a NUL the offset lands past the end and the next
    // check fails.
    at = (at + 1 + 1) & ~size_t{1};
    if (at + 4 > size) return false;
    uint32_t version = little_endian(data + at, 2);
    at = (at + 4 + 3) & ~size_t{3};
    if (version == 1 || version == 0xFFFF) {
        if (at + 4 > size) return false;
    } else if (version >= 2 && version <= 5) {
        at += 4;
        if (at + 4 > size) return false;
    } else {
        return false;
    }
    value = little_endian(data + at, 4);
    return true;
}

int set_xattr(const std::string& host_path, uint32_t stored, bool padded) {
    char text[16];
    int length = std::snprintf(text, sizeof text, padded ? "0x%08x" : "0x%x", stored);
    return setxattr(host_path.c_str(), xattr_name, text, length, 0) == 0 ? 0 : errno;
}

int change_mode(const std::string& host_path, mode_t mode) {
    return chmod(host_path.c_str(), mode) == 0 ? 0 : errno;
}

// A clear archive bit holds only when the change time is newer than the modification time. A
// file written in the same clock tick needs the attribute stored again in a later tick, and
// storing the value it already has does not move the change time, so each attempt stores a
// zero-padded spelling of the value first.
void settle_clear_archive(const std::string& host_path, uint32_t stored) {
    for (int attempt = 0; attempt < archive_settle_attempts; ++attempt) {
        struct stat status {};
        if (stat(host_path.c_str(), &status) != 0) return;
        if (!newer_or_same(status.st_mtim, status.st_ctim)) return;
        if (attempt > 0) {
            timespec pause{0, 1000000};
            nanosleep(&pause, nullptr);
        }
        if (store_attributes(host_path, stored, true) != 0) return;
        // The plain spelling goes last, so the value is left in its short form.
        if (store_attributes(host_path, stored) != 0) return;
    }
}

uint8_t hidden_system_archive(const std::string& host_path, std::string_view host_name,
                              const struct stat& status, bool dangling) {
    uint8_t bits = host_name.size() > 0 && host_name[0] == '.' ? hidden : 0;
    bool plain_file = !dangling && S_ISREG(status.st_mode);
    if (!dangling && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) bits |= system;
    if (dangling) bits |= system;
    uint32_t stored = 0;
    if (!dangling && read_stored_attributes(host_path, stored)) {
        bits |= stored & stored_bits;
        // Storing the attribute moves only the change time, while writing data moves both. A file
        // stored with 02h shows 02h until it is written to, then 22h.
        if (plain_file && newer_or_same(status.st_mtim, status.st_ctim)) bits |= archive;
    } else if (plain_file) {
        bits |= archive;
    }
    return bits;
}

}  // namespace

bool parse_dos_attrib(const uint8_t* data, size_t size, uint32_t& attributes) {
    return parse_hex(data, size, attributes) || parse_binary(data, size, attributes);
}

bool read_stored_attributes(const std::string& host_path, uint32_t& stored) {
    uint8_t value[256];
    // A value longer than the buffer makes getxattr fail, which counts as nothing stored.
    ssize_t size = getxattr(host_path.c_str(), xattr_name, value, sizeof value);
    return size > 0 && parse_dos_attrib(value, static_cast<size_t>(size), stored);
}

int entry_status(const std::string& host_path, struct stat& status, bool& dangling) {
    dangling = false;
    if (stat(host_path.c_str(), &status) == 0) return 0;
    // Saved before lstat can overwrite it; this is the error reported unless the entry proves to
    // be a link.
    int host_errno = errno;
    if (lstat(host_path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        dangling = true;
        return 0;
    }
    return host_errno;
}

uint8_t dos_attributes(const std::string& host_path, std::string_view host_name,
                       const struct stat& status, bool dangling) {
    uint8_t bits = hidden_system_archive(host_path, host_name, status, dangling);
    // A dangling link's status is the link's own, whose mode says nothing about a target, so
    // neither bit is taken from it.
    if (!dangling && S_ISDIR(status.st_mode)) bits |= directory;
    if (!dangling && (status.st_mode & S_IWUSR) == 0) bits |= read_only;
    return bits;
}

int store_attributes(const std::string& host_path, uint32_t stored, bool padded) {
    int host_errno = set_xattr(host_path, stored, padded);
    // Setting a user attribute needs write permission, which a read-only entry denies even its
    // owner. Only that case is tried again; if the owner can already write, the first error
    // stands.
    if (host_errno != EACCES && host_errno != EPERM) return host_errno;
    struct stat status {};
    if (stat(host_path.c_str(), &status) != 0 || (status.st_mode & S_IWUSR) != 0) return host_errno;
    if (chmod(host_path.c_str(), status.st_mode | S_IWUSR) != 0) return host_errno;
    host_errno = set_xattr(host_path, stored, padded);
    chmod(host_path.c_str(), status.st_mode & 07777);
    return host_errno;
}

Error found_status(const PathEntry& entry, struct stat& status, bool& dangling) {
    if (entry.found == nullptr) return entry.is_dot() ? access_denied : file_not_found;
    int host_errno = entry_status(entry.host_path(), status, dangling);
    return host_errno == 0 ? ok : dos_error(host_errno);
}

Error set_entry_attributes(FilesState& state, const PathEntry& entry, uint16_t attributes) {
    struct stat status {};
    bool dangling = false;
    if (Error error = found_status(entry, status, dangling); error != ok) return error;
    if (dangling) return file_not_found;
    if (Error error = ensure_writable(state, entry.directory.drive); error != ok) return error;
    std::string host_path = entry.host_path();
    int drive = entry.directory.drive;

    // 1. Read-only is the owner's write permission.
    bool want_read_only = (attributes & read_only) != 0;
    if (want_read_only != ((status.st_mode & S_IWUSR) == 0)) {
        // Setting read-only takes write permission from everyone, clearing it gives it back to the
        // owner alone: 0664 becomes 0444, then 0644.
        mode_t mode =
            want_read_only ? (status.st_mode & ~mode_t{0222}) : (status.st_mode | S_IWUSR);
        int host_errno =
            write_with_protect(state, drive, [&] { return change_mode(host_path, mode & 07777); });
        if (host_errno != 0) return dos_error(host_errno);
        // The chmod moved the change time, which the archive comparison below reads from this
        // status.
        stat(host_path.c_str(), &status);
    }

    // 2. Hidden, system and archive are stored when they differ from what the entry shows.
    uint8_t wanted = attributes & stored_bits;
    if (hidden_system_archive(host_path, entry.found->host, status, false) == wanted) return ok;
    uint32_t stored = 0;
    // The result can be ignored: a missing or unparsable value leaves 0 here.
    read_stored_attributes(host_path, stored);
    // Other stored bits survive, but read-only is dropped since the mode holds it: 21h stored and
    // 02h wanted gives 02h.
    stored = (stored & ~uint32_t{stored_bits | read_only}) | wanted;
    if (S_ISDIR(status.st_mode)) stored |= directory;
    int host_errno =
        write_with_protect(state, drive, [&] { return store_attributes(host_path, stored); });
    if (host_errno != 0) return dos_error(host_errno);
    if ((wanted & archive) == 0) settle_clear_archive(host_path, stored);
    return ok;
}

}  // namespace files
