/*
 * Runs test steps under an account that the host's permission checks apply to, in a forked child
 * when the tests themselves run as root. A caller looks at the missing text first: when it is set
 * the uid is 0, and run_as would run the steps in place as root.
 */
#include "support/checked_user.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace support {

CheckedUser checked_user() {
    if (geteuid() != 0) return CheckedUser{geteuid(), getegid(), ""};
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) return CheckedUser{0, 0, "runs as root and there is no nobody account"};
    return CheckedUser{nobody->pw_uid, nobody->pw_gid, ""};
}

bool become(const CheckedUser& user) {
    if (user.uid == geteuid()) return true;
    // The group goes first: once setuid has given up root, setgid would be refused.
    return setgid(user.gid) == 0 && setuid(user.uid) == 0;
}

bool run_as(const CheckedUser& user, const std::string& directory,
            const std::function<void()>& steps) {
    if (user.uid == geteuid()) {
        steps();
        return !testing::Test::HasFailure();
    }
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // lchown changes a symbolic link itself, not its target, which may lie outside the
        // directory.
        int given = lchown(directory.c_str(), user.uid, user.gid);
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(directory, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            given |= lchown(it->path().c_str(), user.uid, user.gid);
        }
        // Ownership is handed over before become, while the child is still root. Exit code 2 means
        // the steps did not run, 1 that a check failed.
        if (given != 0 || !become(user)) _exit(2);
        steps();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace support
