#pragma once
// The host kernel's reports of entries added to and removed from the directories whose
// short-name tables are kept: one descriptor, one watch per directory, read without waiting.
// A directory on a file system whose changes by other machines the kernel cannot report (a
// network or user-space file system) gets no watch.
#include <cstdint>
#include <functional>
#include <string_view>

namespace files {

enum class WatchReport : uint8_t {
    added,    // an entry was created in the directory or moved into it
    removed,  // an entry was deleted from it or moved out of it
    ended,    // the watch is gone (the directory was deleted or its file system unmounted)
    lost,     // the kernel's queue overflowed: reports of any watch may be missing
};

struct WatchEvent {
    int watch = -1;  // the watch it concerns; -1 for lost
    WatchReport report = WatchReport::lost;
    std::string_view name;  // the host name of the entry added or removed, while taken
};

struct DirectoryWatches {
    DirectoryWatches() = default;
    DirectoryWatches(const DirectoryWatches&) = delete;
    DirectoryWatches& operator=(const DirectoryWatches&) = delete;
    DirectoryWatches& operator=(DirectoryWatches&& other) noexcept;  // closes its own descriptor
    ~DirectoryWatches();

    int descriptor = -1;       // the kernel's notification descriptor, -1 until the first watch
    bool unavailable = false;  // the kernel gave no descriptor: no directory is watched
};

// A new watch over the directory open as directory_fd, or -1 when there can be none (no
// descriptor, the limit of watches reached, a file system that is not watched).
int watch_directory(DirectoryWatches& watches, int directory_fd);
void end_watch(DirectoryWatches& watches, int watch);

// Hands every report waiting to take, oldest first; returns at once when there is none.
void take_watch_events(DirectoryWatches& watches,
                       const std::function<void(const WatchEvent&)>& take);

}  // namespace files
