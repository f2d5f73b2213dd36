#pragma once
// The user a test runs a child process as when it needs the host's permission checks: the test's
// own user, or the unprivileged nobody when the tests run as root, whom no check stops.
#include <sys/types.h>

#include <string>

namespace files_test {

struct CheckedUser {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string missing;  // why there is no such user (root, and no nobody account); else empty
};

CheckedUser checked_user();

// In a forked child: takes on the user; false when it cannot.
bool become(const CheckedUser& user);

}  // namespace files_test
