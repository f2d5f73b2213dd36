#pragma once
// The user a test runs a child process as when it needs the host's permission checks: the test's
// own user, or the unprivileged nobody when the tests run as root, whom no check stops.
#include <sys/types.h>

#include <functional>
#include <string>

namespace support {

struct CheckedUser {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string missing;  // why there is no such user (root, and no nobody account); else empty
};

CheckedUser checked_user();

// In a forked child: takes on the user; false when it cannot.
bool become(const CheckedUser& user);

// Runs the test steps as the user: in this process when it is the user running the tests, else
// in a child that is given the directory and everything in it first. True when the steps ran
// and none of their checks failed (a child's failures are shown in its output).
bool run_as(const CheckedUser& user, const std::string& directory,
            const std::function<void()>& steps);

}  // namespace support
