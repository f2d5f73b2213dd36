#include "platform/files/entries/carried_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace files {

namespace {

constexpr int list_attempts = 4;  // the list may grow between asking its size and reading it

bool kind_not_kept(int host_errno) {
    return host_errno == ENOTSUP || host_errno == EOPNOTSUPP;
}

bool is_user_attribute(const char* name) {
    return std::strncmp(name, "user.", 5) == 0;
}

// The names of from's attributes, NUL after each; false with errno set when they cannot be read.
bool attribute_names(int from, std::vector<char>& names) {
    for (int attempt = 0; attempt < list_attempts; ++attempt) {
        ssize_t size = flistxattr(from, nullptr, 0);
        if (size < 0) return false;
        names.resize(static_cast<size_t>(size));
        if (size == 0) return true;
        size = flistxattr(from, names.data(), names.size());
        if (size >= 0) {
            names.resize(static_cast<size_t>(size));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    errno = ERANGE;
    return false;
}

// The value of one attribute; false with errno set when it cannot be read.
bool attribute_value(int from, const char* name, std::vector<char>& value) {
    for (int attempt = 0; attempt < list_attempts; ++attempt) {
        ssize_t size = fgetxattr(from, name, nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<size_t>(size));
        if (size == 0) return true;
        size = fgetxattr(from, name, value.data(), value.size());
        if (size >= 0) {
            value.resize(static_cast<size_t>(size));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    errno = ERANGE;
    return false;
}

}  // namespace

int carry_extended_attributes(int from, int to) {
    std::vector<char> names;
    if (!attribute_names(from, names)) return kind_not_kept(errno) ? 0 : errno;
    std::vector<char> value;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        if (*name == '\0') continue;
        if (!attribute_value(from, name, value)) {
            if (errno == ENODATA) continue;  // removed since the list was read
            return errno;
        }
        if (fsetxattr(to, name, value.data(), value.size(), 0) == 0) continue;
        int host_errno = errno;
        bool privileged = !is_user_attribute(name) && (host_errno == EPERM || host_errno == EACCES);
        if (!kind_not_kept(host_errno) && !privileged) return host_errno;
    }
    return 0;
}

}  // namespace files
