#pragma once
// The directory the program leaves behind, handed to the user's shell: a shell function reads
// the file after the program ends and changes to the directory it names.
#include <string>

namespace files {

struct LastDirectory {
    std::string file;     // TRELM_LASTDIR: where Quit leaves the directory
    std::string problem;  // why that file could not be written
};

// Replaces the file's content with the host directory path (no newline after it); a missing
// file is made, readable by its owner only. False with the reason when it cannot be written.
bool write_last_directory(const std::string& file, const std::string& host_directory,
                          std::string& problem);

}  // namespace files
