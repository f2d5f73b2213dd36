/*
 * Picks the account from the effective user id; become compares that id again, so a process
 * already running as the user changes nothing.
 */
#include "checked_user.h"

#include <pwd.h>
#include <unistd.h>

namespace files_test {

CheckedUser checked_user() {
    if (geteuid() != 0) return CheckedUser{geteuid(), getegid(), ""};
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) return CheckedUser{0, 0, "runs as root and there is no nobody account"};
    return CheckedUser{nobody->pw_uid, nobody->pw_gid, ""};
}

bool become(const CheckedUser& user) {
    if (user.uid == geteuid()) return true;
    // The group goes first: once setuid has given up root, setgid to another group would be
    // refused.
    return setgid(user.gid) == 0 && setuid(user.uid) == 0;
}

}  // namespace files_test
