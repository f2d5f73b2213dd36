#pragma once
// What the host file system under a whole-program test can do.
#include <sys/xattr.h>
#include <unistd.h>

#include "support/test_machine.h"

namespace program_test {

// True when the test directory keeps user extended attributes (where hidden, system and
// archive are stored).
inline bool keeps_user_attributes(support::TestMachine& m) {
    m.dir.write_file("PROBE", "");
    const char value[] = "0x20";
    std::string probe = m.dir.at("PROBE");
    bool kept = setxattr(probe.c_str(), "user.DOSATTRIB", value, sizeof value - 1, 0) == 0;
    unlink(probe.c_str());
    return kept;
}

}  // namespace program_test
