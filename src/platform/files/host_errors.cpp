/*
 * Looks a host errno up in a table of pairs and returns the DOS error beside it; the path variant
 * adjusts that result afterwards.
 */
#include "platform/files/host_errors.h"

#include <cerrno>

namespace files {

namespace {

struct ErrnoMapping {
    int host;
    Error dos;
};

// Anything not listed is refused access, the answer DOS gives for a refusal it cannot explain.
constexpr ErrnoMapping errno_mappings[] = {
    {ENOENT, file_not_found},      {ENOTDIR, path_not_found},  {ENAMETOOLONG, path_not_found},
    {ELOOP, path_not_found},       {EACCES, access_denied},    {EPERM, access_denied},
    {EEXIST, access_denied},       {ENOTEMPTY, access_denied}, {EISDIR, access_denied},
    {EBUSY, access_denied},        {ETXTBSY, access_denied},   {ENOSPC, access_denied},
    {EDQUOT, access_denied},       {EFBIG, access_denied},     {EMFILE, too_many_open_files},
    {ENFILE, too_many_open_files}, {EBADF, invalid_handle},    {EXDEV, not_same_device},
    {EROFS, write_protect_error},  {ENXIO, access_denied},     {ENODEV, access_denied},
    {EOPNOTSUPP, access_denied},   {EIO, access_denied},       {ENOMEM, access_denied},
};

}  // namespace

Error dos_error(int host_errno) {
    // Call it only after a failure: 0 is not in the table, so it too would come back as
    // access_denied.
    for (const ErrnoMapping& mapping : errno_mappings) {
        if (mapping.host == host_errno) return mapping.dos;
    }
    return access_denied;
}

Error dos_path_error(int host_errno) {
    Error error = dos_error(host_errno);
    // ENOENT first becomes file_not_found and then path_not_found; EACCES stays access_denied.
    return error == file_not_found ? path_not_found : error;
}

}  // namespace files
