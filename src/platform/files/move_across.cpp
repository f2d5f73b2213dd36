/*
 * Builds a full copy at the new place and removes the old entry only after that succeeded, so a
 * failed copy leaves the source untouched. Regular files are copied through two descriptors,
 * symbolic links are made again from their target text, and other kinds are turned down with
 * EXDEV.
 */
#include "platform/files/move_across.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace files {

namespace {

constexpr size_t copy_block = 1 << 20;

int copy_data(int from, int to) {
    std::vector<char> block(copy_block);
    for (;;) {
        ssize_t got = read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        // A write may take only part of the block, so the rest is offered again before the next
        // read.
        for (ssize_t put_total = 0; put_total < got;) {
            ssize_t put = write(to, block.data() + put_total, got - put_total);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return put < 0 ? errno : ENOSPC;
            put_total += put;
        }
    }
}

void copy_stored_attributes(int from, int to) {
    // Best effort: a value that is absent, longer than 256 bytes or refused by the new file system
    // does not fail the move.
    char value[256];
    ssize_t size = fgetxattr(from, "user.DOSATTRIB", value, sizeof value);
    if (size > 0) fsetxattr(to, "user.DOSATTRIB", value, static_cast<size_t>(size), 0);
}

int copy_file(const std::string& old_host, const std::string& new_host) {
    int from = open(old_host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (from < 0) return errno;
    struct stat status {};
    if (fstat(from, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(from);
        return EACCES;
    }
    // O_EXCL refuses an existing entry, and that return comes before the unlink below, so a file
    // already there survives. Mode 0600 keeps others out until the real mode is set.
    int to = open(new_host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to < 0) {
        int host_errno = errno;
        close(from);
        return host_errno;
    }
    int host_errno = copy_data(from, to);
    if (host_errno == 0) {
        // The owner goes before the mode because a change of owner can clear the set-user-ID bits.
        // The times follow the data, since writing would move them.
        if (fchown(to, status.st_uid, status.st_gid) != 0) {
            // Only root may give a file away; mv keeps going as well.
        }
        if (fchmod(to, status.st_mode & 07777) != 0) host_errno = errno;
        copy_stored_attributes(from, to);
        timespec times[2] = {status.st_atim, status.st_mtim};
        if (host_errno == 0 && futimens(to, times) != 0) host_errno = errno;
    }
    // Some file systems report a failed write only at the close, so its result counts too.
    if (close(to) != 0 && host_errno == 0) host_errno = errno;
    close(from);
    if (host_errno != 0) unlink(new_host.c_str());
    return host_errno;
}

int copy_link(const std::string& old_host, const std::string& new_host) {
    std::vector<char> target(4096);
    // readlink adds no terminator; one byte is held back for it.
    ssize_t length = readlink(old_host.c_str(), target.data(), target.size() - 1);
    if (length < 0) return errno;
    target[length] = '\0';
    return symlink(target.data(), new_host.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int move_across_file_systems(const std::string& old_host, const std::string& new_host) {
    struct stat status {};
    // lstat looks at a link itself, so the link is moved and not the file it points to.
    if (lstat(old_host.c_str(), &status) != 0) return errno;
    int host_errno = EXDEV;
    if (S_ISREG(status.st_mode)) {
        host_errno = copy_file(old_host, new_host);
    } else if (S_ISLNK(status.st_mode)) {
        host_errno = copy_link(old_host, new_host);
    }
    if (host_errno != 0) return host_errno;
    // If the old entry cannot go, the copy does, so the file does not end up in both places.
    if (unlink(old_host.c_str()) != 0) {
        host_errno = errno;
        unlink(new_host.c_str());
    }
    return host_errno;
}

}  // namespace files
