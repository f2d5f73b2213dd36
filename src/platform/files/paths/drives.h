#pragma once
// The drive letters and the host directories they stand for, from the TRELM_DRIVES setting
// ("A=/media/floppy,ro;C=/;D=/home/me,label=HOME"): a root, and optionally a volume label and a
// read-only flag per drive.
#include <array>
#include <string>
#include <vector>

namespace files {

constexpr int drive_count = 26;

struct Drive {
    bool mapped = false;
    std::string root;  // host directory of the drive's root, absolute, no final slash but "/"
    std::string resolved_root;  // the root with its links resolved at start; empty when it
                                // could not be, and it is resolved when it is needed
    std::string label;          // volume label, upper case, up to 11 characters; empty for none
    bool read_only = false;     // every write raises "write protect"
    std::vector<std::string> current;  // short names from the root to the current directory
    std::string current_host;          // host path of the current directory
};

using Drives = std::array<Drive, drive_count>;

// Maps the drives of a setting; an empty setting maps C: to "/". False, with message set, for a
// malformed setting (then drives is left as it was).
bool parse_drives(const std::string& setting, Drives& drives, std::string& message);

// The host path of a name inside a host directory.
std::string host_join(const std::string& directory, std::string_view name);

// A host path with repeated and final slashes and "." components removed; empty when it is not
// absolute.
std::string clean_host_path(const std::string& path);

}  // namespace files
