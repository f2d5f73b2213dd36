/*
 * Looks up one directory entry's status and DOS attributes, and runs the same look ahead of a
 * search on worker threads. Workers draw indexes from next_ and claim a slot by switching it from
 * waiting to looking; take claims slots the same way for the search, so the two never look at the
 * same entry. Finished facts reach the search through the slot's state. looked_ counts finished
 * looks and settles who closes the shared directory descriptor.
 */
#include "platform/files/entries/entry_facts.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/entries/attributes.h"
#include "platform/files/paths/drives.h"

namespace files {

EntryFacts look_at_entry(const std::string& host_directory, const ShortName& entry,
                         int directory_fd) {
    EntryFacts facts;
    struct stat status {};
    if (directory_fd >= 0) {
        // A failed status returns with present still false, so present has to be tested before the
        // other fields.
        if (entry_status_at(directory_fd, entry.host, status, facts.dangling) != 0) return facts;
        StoredValue stored = facts.dangling
                                 ? StoredValue{}
                                 : read_stored_value_at(directory_fd, host_directory, entry.host);
        facts.attributes = dos_attributes(stored, entry.host, status, facts.dangling);
    } else {
        std::string host_path = host_join(host_directory, entry.host);
        if (entry_status(host_path, status, facts.dangling) != 0) return facts;  // gone
        facts.attributes = dos_attributes(host_path, entry.host, status, facts.dangling);
    }
    facts.present = true;
    facts.regular = !facts.dangling && S_ISREG(status.st_mode);
    facts.size = static_cast<uint64_t>(status.st_size);
    facts.modified = status.st_mtim.tv_sec;
    return facts;
}

std::unique_ptr<EntryLookahead> EntryLookahead::start(std::shared_ptr<const Names> names,
                                                      const std::string& host_directory,
                                                      const FcbName& pattern) {
    // 5000 names give 1024 slots, 128 give 128, and 100 give no lookahead. The size is read before
    // names is moved from.
    size_t count = std::min(names->size(), most);
    if (count < fewest) return nullptr;
    try {
        return std::make_unique<EntryLookahead>(std::move(names), host_directory, pattern, count);
    } catch (...) {
        return nullptr;  // no thread: the search looks at every entry itself
    }
}

EntryLookahead::EntryLookahead(std::shared_ptr<const Names> names, std::string host_directory,
                               const FcbName& pattern, size_t count)
    : names_(std::move(names)),
      host_directory_(std::move(host_directory)),
      pattern_(pattern),
      count_(count),
      slots_(std::make_unique<Slot[]>(count)) {
    // Opened before the threads start, since they read directory_fd_ without a lock. If opening
    // fails, -1 makes look_at_entry use the whole path instead.
    directory_fd_ = open(host_directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The threads take no signal: the program's handlers run where it waits for keys. They
    // share the process's one heap rather than each making its own.
    mallopt(M_ARENA_MAX, 1);
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
        for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    } catch (...) {
        // Fewer threads: the others and the search do the looking.
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

EntryLookahead::~EntryLookahead() {
    next_.store(count_);
    for (std::thread& worker : workers_) worker.join();
    // looked_ is final only after the joins. Once it equals count_ the last look has closed the
    // descriptor, and a second close could hit a number already reused.
    if (looked_.load() < count_ && directory_fd_ >= 0) close(directory_fd_);
}

// Each entry is looked at once, so the look that makes the count whole is the last to use the
// directory.
EntryFacts EntryLookahead::look(size_t index) {
    ShortName entry = (*names_)[index];
    EntryFacts facts;
    if (fcb_match(pattern_, fcb_form(entry.short_name))) {
        facts = look_at_entry(host_directory_, entry, directory_fd_);
    }
    // fetch_add returns the count before this look: with 200 entries, the one that gets 199 closes
    // the directory. Entries that miss the pattern are counted too, or the total would never be
    // reached.
    if (looked_.fetch_add(1) + 1 == count_ && directory_fd_ >= 0) close(directory_fd_);
    return facts;
}

void EntryLookahead::work() {
    for (size_t index = next_.fetch_add(1); index < count_; index = next_.fetch_add(1)) {
        uint8_t expected = waiting;
        if (!slots_[index].state.compare_exchange_strong(expected, looking)) continue;
        slots_[index].facts = look(index);
        slots_[index].state.store(ready, std::memory_order_release);
    }
}

EntryFacts EntryLookahead::take(size_t index) {
    Slot& slot = slots_[index];
    uint8_t expected = waiting;
    // Claiming a waiting slot lets the search do the look itself instead of waiting for a worker.
    // Such a slot stays at looking and its facts are not stored, so an index may be taken only
    // once.
    if (slot.state.compare_exchange_strong(expected, looking)) return look(index);
    while (slot.state.load(std::memory_order_acquire) != ready) std::this_thread::yield();
    return slot.facts;
}

}  // namespace files
