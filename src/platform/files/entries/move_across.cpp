#include "platform/files/entries/move_across.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/entries/carried_attributes.h"
#include "platform/files/names/final_names.h"
#include "platform/files/names/unfinished_copies.h"

namespace files {

namespace {

constexpr size_t copy_block = 1 << 20;
constexpr size_t sendfile_chunk = 1 << 30;

int host_result(int result) {
    return result == 0 ? 0 : errno;
}

// The data through a buffer, for file systems the kernel cannot copy between on its own.
int copy_through_buffer(int from, int to) {
    std::vector<char> block(copy_block);
    for (;;) {
        ssize_t got = read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        for (ssize_t put_total = 0; put_total < got;) {
            ssize_t put = write(to, block.data() + put_total, got - put_total);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return put < 0 ? errno : ENOSPC;
            put_total += put;
        }
    }
}

// The data, copied by the kernel from the start of from to the end of to; 0 or the errno.
int copy_data(int from, int to) {
    for (bool first = true;; first = false) {
        ssize_t put = sendfile(to, from, nullptr, sendfile_chunk);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && first && (errno == EINVAL || errno == ENOSYS)) {
            return copy_through_buffer(from, to);
        }
        if (put < 0) return errno;
        if (put == 0) return 0;
    }
}

// What the copy takes from its source besides the data. The owner goes first, since a change of
// owner takes set-user-ID bits and capabilities away; the attributes before the mode, since a
// user attribute can only be set on a file its owner may write.
int carry_status(int from, int to, const struct stat& status) {
    if (fchown(to, status.st_uid, status.st_gid) != 0) {
        // Only root may give a file away; mv keeps going as well.
    }
    if (int host_errno = carry_extended_attributes(from, to); host_errno != 0) return host_errno;
    if (fchmod(to, status.st_mode & 07777) != 0) return errno;
    timespec times[2] = {status.st_atim, status.st_mtim};
    return host_result(futimens(to, times));
}

// Writes the whole copy under a temporary name beside new_host and puts it on the device:
// 0 and the temporary path, or the errno with nothing left behind.
int write_copy(int from, const struct stat& status, const std::string& new_host,
               std::string& temporary_path) {
    int to = open_unfinished(host_directory_of(new_host), 0600, temporary_path);
    if (to < 0) return errno;
    int host_errno = copy_data(from, to);
    if (host_errno == 0) host_errno = carry_status(from, to, status);
    if (host_errno == 0) host_errno = host_result(fsync(to));
    if (close(to) != 0 && host_errno == 0 && errno != EINTR) host_errno = errno;
    if (host_errno != 0) remove_unfinished(temporary_path);
    return host_errno;
}

// 1. The copy, whole and on the device, under a temporary name. 2. Its real name, which must
// be free. 3. The directory that holds the name, on the device too.
int move_file(const std::string& old_host, const std::string& new_host,
              std::string& temporary_name) {
    int from = open(old_host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (from < 0) return errno;
    struct stat status {};
    if (fstat(from, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(from);
        return EACCES;
    }
    std::string temporary_path;
    int host_errno = write_copy(from, status, new_host, temporary_path);
    close(from);
    if (!temporary_path.empty())
        temporary_name = temporary_path.substr(temporary_path.rfind('/') + 1);
    if (host_errno != 0) return host_errno;
    host_errno = take_free_name(temporary_path, new_host);
    if (host_errno != 0) {
        remove_unfinished(temporary_path);
        return host_errno;
    }
    forget_unfinished(temporary_path);
    host_errno = sync_directory(host_directory_of(new_host));
    if (host_errno != 0) unlink(new_host.c_str());
    return host_errno;
}

// A link stays a link: made at once under its real name, which the host refuses when taken.
int move_link(const std::string& old_host, const std::string& new_host) {
    std::vector<char> target(4096);
    ssize_t length = readlink(old_host.c_str(), target.data(), target.size() - 1);
    if (length < 0) return errno;
    target[length] = '\0';
    if (symlink(target.data(), new_host.c_str()) != 0) return errno;
    int host_errno = sync_directory(host_directory_of(new_host));
    if (host_errno != 0) unlink(new_host.c_str());
    return host_errno;
}

}  // namespace

int move_across_file_systems(const std::string& old_host, const std::string& new_host,
                             std::string& temporary_name) {
    temporary_name.clear();
    struct stat status {};
    if (lstat(old_host.c_str(), &status) != 0) return errno;
    int host_errno = EXDEV;
    if (S_ISREG(status.st_mode)) {
        host_errno = move_file(old_host, new_host, temporary_name);
    } else if (S_ISLNK(status.st_mode)) {
        host_errno = move_link(old_host, new_host);
    }
    if (host_errno != 0) return host_errno;
    if (unlink(old_host.c_str()) != 0) {
        host_errno = errno;
        unlink(new_host.c_str());
    }
    return host_errno;
}

}  // namespace files
