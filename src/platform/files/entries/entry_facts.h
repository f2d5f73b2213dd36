#pragma once
// What a search learns of one entry of its directory: whether it is still there, its DOS
// attributes, size and time. Looking costs two host calls (status and stored attributes), so
// the first entries of a large listing are looked at ahead, side by side, by a few threads while
// the search hands them out one by one; they look exactly as the search would, only a little
// earlier, and the search looks at whatever is not ready itself. Those looks go through the
// directory opened once, by each entry's name there, rather than down its whole path; the
// directory is closed again once the last of them is done, so it never stays open between
// key presses.
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/names/dos_names.h"
#include "platform/files/names/name_table.h"

namespace files {

struct EntryFacts {
    bool present = false;   // the entry was there (and matched the search's pattern)
    bool dangling = false;  // a link to nothing
    uint8_t attributes = 0;
    bool regular = false;  // a regular file, which has a size
    uint64_t size = 0;     // bytes
    time_t modified = 0;
};

// Looks at one entry of a host directory now; through the directory open as directory_fd when
// that is not -1.
EntryFacts look_at_entry(const std::string& host_directory, const ShortName& entry,
                         int directory_fd = -1);

class EntryLookahead {
  public:
    static constexpr size_t fewest = 128;  // entries worth threads
    static constexpr size_t most = 1024;   // entries looked at ahead
    static constexpr int threads = 3;

    // Starts looking at the first entries of names that match pattern; none when there are
    // fewer than fewest or no thread can be had.
    static std::unique_ptr<EntryLookahead> start(std::shared_ptr<const Names> names,
                                                 const std::string& host_directory,
                                                 const FcbName& pattern);
    EntryLookahead(std::shared_ptr<const Names> names, std::string host_directory,
                   const FcbName& pattern, size_t count);
    ~EntryLookahead();
    EntryLookahead(const EntryLookahead&) = delete;
    EntryLookahead& operator=(const EntryLookahead&) = delete;

    size_t count() const { return count_; }
    // The facts of entry index (below count): as looked at ahead, or looked at now.
    EntryFacts take(size_t index);

  private:
    enum : uint8_t { waiting, looking, ready };
    struct Slot {
        std::atomic<uint8_t> state{waiting};
        EntryFacts facts;
    };

    EntryFacts look(size_t index);
    void work();

    std::shared_ptr<const Names> names_;
    std::string host_directory_;
    FcbName pattern_;
    size_t count_;
    std::unique_ptr<Slot[]> slots_;
    std::atomic<size_t> next_{0};    // the next entry a thread takes up
    int directory_fd_ = -1;          // the directory, open until every entry has been looked at
    std::atomic<size_t> looked_{0};  // entries looked at so far
    std::vector<std::thread> workers_;
};

}  // namespace files
