#pragma once
// Copies still being written. Where the file system can, a copy is written as a file with no
// name in its destination directory, which vanishes with the process however it ends, and is
// given its name when whole. Elsewhere, and for the moment before it replaces a file, it stands
// under a temporary hidden name (".trelm-partial-" and six characters) whose path is kept here,
// so that a signal that ends the program can remove it. Only a SIGKILL, or a crash of the
// machine, can leave such a file behind.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace files {

constexpr const char* unfinished_prefix = ".trelm-partial-";

// Creates a new empty file of the given mode (less the umask) under a fresh temporary name in
// host_directory and keeps its path for removal: the open descriptor, or -1 with errno set.
int open_unfinished(const std::string& host_directory, mode_t mode, std::string& temporary_path);

// True when a file opened with no name can be given one here: it is named through the process's
// own descriptors under /proc.
bool can_name_unnamed_files();

// Opens a new empty file of the given mode (less the umask) with no name in host_directory: the
// descriptor, or -1 with errno set (EOPNOTSUPP, EISDIR or EINVAL where the file system cannot).
int open_unnamed(const std::string& host_directory, mode_t mode);

// Gives a file opened by open_unnamed a name: 0, or the errno (EEXIST where a name stands).
int link_unnamed(int fd, const std::string& host_path);

// Gives a file opened by open_unnamed a fresh temporary name in host_directory, kept for
// removal: 0 or the errno.
int link_unfinished(int fd, const std::string& host_directory, std::string& temporary_path);

// The copy took its real name or was removed: it is no longer to be removed at a signal.
void forget_unfinished(const std::string& temporary_path);

// Removes the copy and forgets it; 0 or the errno of the removal.
int remove_unfinished(const std::string& temporary_path);

// True when a host name is that of a copy this process is writing: it is no entry of its
// directory yet, so listings leave it out.
bool is_unfinished_name(std::string_view host_name);

// Removes every unfinished copy. Safe in a signal handler: it only unlinks kept paths.
void remove_unfinished_copies();

}  // namespace files
