#pragma once
// What a copy shows of itself while it runs. A file that takes less than a second shows nothing
// more than the working message; a longer one shows, at the right end of the message line and a
// few times a second, the share of it copied and the rate, and in a command that copies several
// files also which of them it is: "3/120  41%  96 MB/s". The working message stays as it is; a
// copy with none blanks the line and shows the figure alone.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fileops {

// How one copy shows itself.
struct CopyShown {
    bool beside_message = false;  // a working message stands on the line ("Copying A.TXT")
    int file = 0;                 // its place among the files the command copies, 1 up; 0: one file
    int files = 0;                // the number of files the command copies
};

struct CopyProgress {
    CopyShown shown;
    std::string source_path;  // whose size is asked once the figure first shows
    uint32_t started = 0;     // time of day of the copy's start, in hundredths
    uint32_t last_shown = 0;  // time of day at which the figure was last shown
    bool showing = false;     // the figure stands on the line
    uint64_t size = 0;        // bytes of the source; 0 when they could not be asked
    uint64_t copied = 0;      // bytes written so far
    std::size_t width = 0;    // columns of the widest figure shown
};

// Takes the time at which a copy of source_path begins.
void start_progress(CopyProgress& progress, const CopyShown& shown, const std::string& source_path);

// Counts a block written and shows the figure when it is due.
void count_block(CopyProgress& progress, uint16_t bytes);

// The figure for copied bytes of size (0: not known) after a time in hundredths of a second, of
// the file-th of files (0: no count).
std::string progress_figure(int file, int files, uint64_t copied, uint64_t size,
                            uint32_t hundredths);

}  // namespace fileops
