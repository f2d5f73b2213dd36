/*
 * Gathers the facts of a directory entry by its full host path, either on request or ahead of time
 * on a few threads. The constructor starts the workers, which fill slots in index order while take
 * collects them. A slot's atomic state is the only lock: whoever moves it from waiting to looking
 * owns that look.
 */
#include "platform/files/entry_facts.h"

#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>

#include "platform/files/attributes.h"
#include "platform/files/drives.h"

namespace files {

EntryFacts look_at_entry(const std::string& host_directory, const ShortName& entry) {
    EntryFacts facts;
    std::string host_path = host_join(host_directory, entry.host);
    struct stat status {};
    if (entry_status(host_path, status, facts.dangling) != 0) return facts;  // gone
    facts.present = true;
    facts.attributes = dos_attributes(host_path, entry.host, status, facts.dangling);
    facts.regular = !facts.dangling && S_ISREG(status.st_mode);
    facts.size = static_cast<uint64_t>(status.st_size);
    facts.modified = status.st_mtim.tv_sec;
    return facts;
}

std::unique_ptr<EntryLookahead> EntryLookahead::start(std::shared_ptr<const Names> names,
                                                      const std::string& host_directory,
                                                      const FcbName& pattern) {
    size_t count = std::min(names->size(), most);
    if (count < fewest) return nullptr;
    try {
        // The constructor handles a failure to start threads itself, so what arrives here is
        // mainly a failed allocation.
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
    // The threads take no signal: the program's handlers run where it waits for keys. They
    // share the process's one heap rather than each making its own.
    mallopt(M_ARENA_MAX, 1);
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    // A new thread inherits the mask of the one that creates it, so signals are blocked before the
    // loop and the caller's mask is restored after it.
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
        for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    } catch (...) {
        // Fewer threads: the others and the search do the looking.
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

EntryLookahead::~EntryLookahead() {
    // Indexes drawn from here on are past the end, so each worker finishes at most its current
    // look and the joins stay short.
    next_.store(count_);
    for (std::thread& worker : workers_) worker.join();
}

EntryFacts EntryLookahead::look(size_t index) const {
    ShortName entry = (*names_)[index];
    // The pattern is tested on the short name first, which spares the host calls for entries the
    // search would pass over.
    if (!fcb_match(pattern_, fcb_form(entry.short_name))) return EntryFacts{};
    return look_at_entry(host_directory_, entry);
}

void EntryLookahead::work() {
    for (size_t index = next_.fetch_add(1); index < count_; index = next_.fetch_add(1)) {
        // A failed exchange overwrites expected with the state it found, so it is set afresh for
        // each slot.
        uint8_t expected = waiting;
        if (!slots_[index].state.compare_exchange_strong(expected, looking)) continue;
        slots_[index].facts = look(index);
        // The release store pairs with the acquire load in take: a search that sees ready also
        // sees the complete facts.
        slots_[index].state.store(ready, std::memory_order_release);
    }
}

EntryFacts EntryLookahead::take(size_t index) {
    Slot& slot = slots_[index];
    uint8_t expected = waiting;
    if (slot.state.compare_exchange_strong(expected, looking)) return look(index);
    while (slot.state.load(std::memory_order_acquire) != ready) std::this_thread::yield();
    return slot.facts;
}

}  // namespace files
