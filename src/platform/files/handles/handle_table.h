#pragma once
// The DOS handles of the files the program opened, and how new files are written.
#include <signal.h>
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace files {

// DOS handles 0 to 4 are the standard devices; the program's files get 5 and up.
constexpr int first_file_handle = 5;
constexpr int handle_count = 20;

struct Handle {
    int fd = -1;       // host descriptor, -1 for a free handle
    dev_t device = 0;  // the open file, to refuse a create that would truncate it
    ino_t inode = 0;
    bool writable = false;
    bool archive_stored = false;    // archive stored on the file since it was opened or created
    int drive = 0;                  // 0 = A
    std::string host_name;          // the entry opened, so that a copy of it keeps its host name
    std::string short_name;         // its DOS name
    mode_t mode = 0;                // its host mode, whose execute bits a copy keeps
    off_t opened_size = 0;          // bytes in the file when it was opened
    off_t position = 0;             // bytes from the start, where the next read or write begins
    bool written = false;           // a write has gone to the host since the file was opened
    std::vector<uint8_t> gathered;  // bytes written after that and not yet given to the host
    off_t reserved_end = 0;         // disk space asked for ahead of the gathered bytes, up to here;
                                    // -1 once the file system said it cannot
    bool reserved_past_end = false;  // space may stand reserved past the end, to be given back
    bool refused = false;    // the host refused some of the bytes written: the file is not whole
    bool committed = false;  // the data is on the device, nothing written since
    // A file this handle created takes its name at the close (created_files.h).
    bool awaiting_name = false;   // created, and not yet given its name nor given up
    std::string unfinished_path;  // its temporary host path; empty while it has no name at all
    std::string final_directory;  // the host directory it is in
    std::string final_name;       // the host name it takes
    bool replaces = false;        // an entry stood under that name at the create
};

struct HandleTable {
    std::array<Handle, handle_count> slots{};
    int last_read = -1;                    // the file opened for reading last, while it stays open
    bool file_size_caught = false;         // SIGXFSZ goes to a handler that does nothing
    struct sigaction file_size_action {};  // SIGXFSZ as it was before
    bool unnamed_files = true;  // new files may be written with no name (unfinished_copies.h)
};

}  // namespace files
