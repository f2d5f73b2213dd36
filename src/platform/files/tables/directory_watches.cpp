/*
 * Watches directories through one inotify descriptor and turns the kernel's records into
 * WatchEvents. watch_directory opens the descriptor when first needed, and take_watch_events
 * drains it, passing each record through hand_event to the caller's function. Watch numbers belong
 * to that descriptor, so they lose their meaning once it is closed.
 */
#include "platform/files/tables/directory_watches.h"

#include <limits.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace files {

namespace {

// IN_ONLYDIR is a condition, not an event: adding a watch on anything but a directory fails.
// Overflow, unmount and ignored reports come without being asked for.
constexpr uint32_t watched_changes =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

// File systems that only this machine changes, so the kernel sees every change to them.
bool changes_are_all_local(int directory_fd) {
    struct statfs system {};
    if (fstatfs(directory_fd, &system) != 0) return false;
    constexpr long local[] = {
        EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC,  BTRFS_SUPER_MAGIC, TMPFS_MAGIC,
        RAMFS_MAGIC,      F2FS_SUPER_MAGIC, MSDOS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC,
        0x2fc12fc1,  // zfs
        0x2011bab0,  // exfat
        0x7366746e,  // ntfs3
    };
    long type = static_cast<long>(system.f_type);
    return std::find(std::begin(local), std::end(local), type) != std::end(local);
}

bool ensure_descriptor(DirectoryWatches& watches) {
    if (watches.descriptor >= 0) return true;
    if (watches.unavailable) return false;
    watches.descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // A failure is remembered, so later calls return at once instead of asking the kernel again.
    watches.unavailable = watches.descriptor < 0;
    return !watches.unavailable;
}

void hand_event(const inotify_event& event, const std::function<void(const WatchEvent&)>& take) {
    WatchEvent taken;
    taken.watch = event.wd;
    if (event.mask & IN_Q_OVERFLOW) {
        // The report stays at its default, lost, since an overflow concerns every watch.
        taken.watch = -1;
    } else if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)) {
        taken.report = WatchReport::ended;
    } else if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
        taken.report = WatchReport::added;
    } else if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
        taken.report = WatchReport::removed;
    } else {
        return;
    }
    // event.len counts the NUL padding too, so the name is measured up to its first NUL. The view
    // points into the read buffer and is valid only during take.
    if (event.len > 0) taken.name = std::string_view(event.name, strnlen(event.name, event.len));
    take(taken);
}

}  // namespace

DirectoryWatches& DirectoryWatches::operator=(DirectoryWatches&& other) noexcept {
    if (this == &other) return *this;
    // Closing the descriptor ends all its watches in the kernel.
    if (descriptor >= 0) close(descriptor);
    descriptor = std::exchange(other.descriptor, -1);
    unavailable = other.unavailable;
    return *this;
}

DirectoryWatches::~DirectoryWatches() {
    if (descriptor >= 0) close(descriptor);
}

int watch_directory(DirectoryWatches& watches, int directory_fd) {
    if (!changes_are_all_local(directory_fd) || !ensure_descriptor(watches)) return -1;
    // The directory itself, as open, not whatever its path names by now.
    std::string self = "/proc/self/fd/" + std::to_string(directory_fd);
    // Watching the same directory again gives back the same number, so a single end_watch then
    // ends it for both callers.
    return inotify_add_watch(watches.descriptor, self.c_str(), watched_changes);
}

void end_watch(DirectoryWatches& watches, int watch) {
    // The kernel answers a removal with IN_IGNORED, so an ended report for this watch still
    // arrives later.
    if (watches.descriptor >= 0 && watch >= 0) inotify_rm_watch(watches.descriptor, watch);
}

void take_watch_events(DirectoryWatches& watches,
                       const std::function<void(const WatchEvent&)>& take) {
    if (watches.descriptor < 0) return;
    alignas(inotify_event) char buffer[4096];  // room for at least 14 reports
    for (;;) {
        ssize_t got = read(watches.descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno != EAGAIN) take(WatchEvent{});  // reports may be lost
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            hand_event(*event, take);
            // A record without a name takes 16 bytes, one with 16 bytes of padded name 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        // The kernel hands as many reports as fit: with room left for the longest, none was
        // waiting behind them.
        if (static_cast<size_t>(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer)
            return;
    }
}

}  // namespace files
