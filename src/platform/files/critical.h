#pragma once
// Critical errors: "drive not ready" for a drive whose root is missing and "write protect" for a
// write on a read-only drive or file system go to the handler in vector 24h, and its answer
// decides: retry tries again, ignore and fail make the call fail, abort ends the process through
// the abort hook (and the call fails should the hook return).
#include <cerrno>
#include <cstdint>

#include "platform/files/vocabulary.h"

namespace pc {
struct Pc;
}

namespace files {

// Where critical errors go.
struct CriticalHook {
    pc::Pc* machine = nullptr;     // vector 24h receives critical errors
    void (*on_abort)() = nullptr;  // a critical error answered "abort"
};

constexpr uint8_t write_protect_code = 0;
constexpr uint8_t not_ready_code = 2;

// Asks the handler about an error on a drive (0 = A); true when the call should try again.
bool retry_after_critical_error(const CriticalHook& hook, int drive, uint8_t code, bool writing);

// Runs a host call that writes (returning 0 or an errno), raising "write protect" while it fails
// with EROFS. The result is the last errno, or 0.
template <typename HostCall>
int write_with_protect(const CriticalHook& hook, int drive, HostCall call) {
    for (;;) {
        int host_errno = call();
        if (host_errno != EROFS) return host_errno;
        if (!retry_after_critical_error(hook, drive, write_protect_code, true)) return host_errno;
    }
}

}  // namespace files
