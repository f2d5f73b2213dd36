#include "platform/files/names/unfinished_copies.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace files {

namespace {

// A signal handler may run at any moment, so each kept path lies in a fixed slot whose flag is
// raised only once the path is whole and lowered before the slot is changed.
struct KeptPath {
    volatile std::sig_atomic_t used;
    char path[PATH_MAX];
};

constexpr size_t kept_count = 32;  // more than the open handles and a move together
std::array<KeptPath, kept_count> kept{};
unsigned long next_number = 0;  // makes the names of one process differ

constexpr char name_letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int random_letters = 6;
constexpr int attempts = 100;

std::string fresh_name() {
    unsigned long seed =
        static_cast<unsigned long>(getpid()) * 2654435761ul + ++next_number * 40503ul;
    seed ^= static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&seed));
    std::string name = unfinished_prefix;
    for (int i = 0; i < random_letters; ++i) {
        name += name_letters[seed % (sizeof name_letters - 1)];
        seed = seed / (sizeof name_letters - 1) + seed * 6364136223846793005ul + 1;
    }
    return name;
}

KeptPath* free_slot() {
    for (KeptPath& slot : kept) {
        if (slot.used == 0) return &slot;
    }
    return nullptr;
}

// Tries make (given a candidate path, returning 0 or an errno) under fresh temporary names in
// host_directory until one is free, keeping the path that worked: 0 or the errno.
template <typename Make>
int make_unfinished(const std::string& host_directory, std::string& temporary_path, Make make) {
    KeptPath* slot = free_slot();
    if (slot == nullptr) return EMFILE;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string path = host_directory;
        if (path.empty() || path.back() != '/') path += '/';
        path += fresh_name();
        if (path.size() >= sizeof slot->path) return ENAMETOOLONG;
        std::memcpy(slot->path, path.c_str(), path.size() + 1);
        slot->used = 1;
        int host_errno = make(path);
        if (host_errno == 0) {
            temporary_path = path;
            return 0;
        }
        slot->used = 0;
        if (host_errno != EEXIST) return host_errno;
    }
    return EEXIST;
}

std::string descriptor_path(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

int open_unfinished(const std::string& host_directory, mode_t mode, std::string& temporary_path) {
    int fd = -1;
    int host_errno = make_unfinished(host_directory, temporary_path, [&](const std::string& path) {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
        return fd >= 0 ? 0 : errno;
    });
    errno = host_errno;
    return host_errno == 0 ? fd : -1;
}

bool can_name_unnamed_files() {
    return access("/proc/self/fd", X_OK) == 0;
}

int open_unnamed(const std::string& host_directory, mode_t mode) {
    return open(host_directory.c_str(), O_RDWR | O_TMPFILE | O_NOCTTY | O_CLOEXEC, mode);
}

int link_unnamed(int fd, const std::string& host_path) {
    std::string from = descriptor_path(fd);
    return linkat(AT_FDCWD, from.c_str(), AT_FDCWD, host_path.c_str(), AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

int link_unfinished(int fd, const std::string& host_directory, std::string& temporary_path) {
    return make_unfinished(host_directory, temporary_path,
                           [&](const std::string& path) { return link_unnamed(fd, path); });
}

void forget_unfinished(const std::string& temporary_path) {
    for (KeptPath& slot : kept) {
        if (slot.used != 0 && temporary_path == slot.path) slot.used = 0;
    }
}

int remove_unfinished(const std::string& temporary_path) {
    int result = unlink(temporary_path.c_str()) == 0 ? 0 : errno;
    forget_unfinished(temporary_path);
    return result;
}

bool is_unfinished_name(std::string_view host_name) {
    if (host_name.substr(0, std::strlen(unfinished_prefix)) != unfinished_prefix) return false;
    for (const KeptPath& slot : kept) {
        if (slot.used == 0) continue;
        const char* name = std::strrchr(slot.path, '/');
        if (host_name == std::string_view(name != nullptr ? name + 1 : slot.path)) return true;
    }
    return false;
}

void remove_unfinished_copies() {
    for (KeptPath& slot : kept) {
        if (slot.used != 0) unlink(slot.path);
    }
}

}  // namespace files
