/*
 * Gives a finished file its final name, going from a no-replace rename to link and unlink, then to
 * a look and a plain rename. A later way is tried when the earlier one proves unavailable; other
 * errors go straight to the caller. Syncing the directory is a separate call, to be made after the
 * naming.
 */
#include "platform/files/names/final_names.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files {

namespace {

bool call_not_there(int host_errno) {
    return host_errno == EINVAL || host_errno == ENOSYS || host_errno == ENOTSUP ||
           host_errno == EOPNOTSUPP;
}

// link() then the temporary name removed: link refuses an existing name as the rename would.
int link_then_unlink(const std::string& temporary_path, const std::string& host_path) {
    if (link(temporary_path.c_str(), host_path.c_str()) != 0) return errno;
    unlink(temporary_path.c_str());
    return 0;
}

int look_then_rename(const std::string& temporary_path, const std::string& host_path) {
    struct stat status {};
    // lstat does not follow links, so a symbolic link without a target still counts as a taken
    // name.
    if (lstat(host_path.c_str(), &status) == 0) return EEXIST;
    return ::rename(temporary_path.c_str(), host_path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int take_free_name(const std::string& temporary_path, const std::string& host_path) {
    if (renameat2(AT_FDCWD, temporary_path.c_str(), AT_FDCWD, host_path.c_str(),
                  RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (!call_not_there(errno)) return errno;
    int host_errno = link_then_unlink(temporary_path, host_path);
    // EPERM and EMLINK mean that this file cannot be linked, not that the name is taken, so they
    // too lead on to the rename.
    if (host_errno != EPERM && host_errno != EMLINK && !call_not_there(host_errno)) {
        return host_errno;
    }
    return look_then_rename(temporary_path, host_path);
}

int sync_directory(const std::string& host_directory) {
    int fd = open(host_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // errno is saved before close can overwrite it.
    int host_errno = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return call_not_there(host_errno) ? 0 : host_errno;
}

std::string host_directory_of(const std::string& host_path) {
    size_t slash = host_path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : host_path.substr(0, slash);
}

}  // namespace files
