#pragma once
// Copies still being written. A copy goes to a temporary hidden name in its destination directory
// (".trelm-partial-" and six characters) and takes its real name only when whole; until then its
// path is kept here, so that a signal that ends the program can remove it. Only a SIGKILL, or a
// crash of the machine, can leave such a file behind.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace files {

constexpr const char* unfinished_prefix = ".trelm-partial-";

// Creates a new empty file of the given mode (less the umask) under a fresh temporary name in
// host_directory and keeps its path for removal: the open descriptor, or -1 with errno set.
int open_unfinished(const std::string& host_directory, mode_t mode, std::string& temporary_path);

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
