#pragma once
// Runs a line of the host shell for a test's set-up: making and mounting small file systems.
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace support {

// Runs a shell line; true when it ended with status 0.
inline bool shell(const std::string& line) {
    const char* argv[] = {"sh", "-c", line.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace support
