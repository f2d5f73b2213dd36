/*
 * Writes one path to a file through plain system calls, carrying on after partial writes and
 * turning the first failure into a message with the file's name.
 */
#include "platform/files/paths/last_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace files {

bool write_last_directory(const std::string& file, const std::string& host_directory,
                          std::string& problem) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = file + ": " + std::strerror(errno);
        return false;
    }
    const char* data = host_directory.data();
    size_t left = host_directory.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so a full disk is reported in its place.
            problem = file + ": " + std::strerror(written < 0 ? errno : ENOSPC);
            close(fd);
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Some file systems report a failed write only at close, so success is claimed only after it.
    if (close(fd) != 0) {
        problem = file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace files
