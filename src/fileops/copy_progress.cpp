#include "fileops/copy_progress.h"

#include <algorithm>
#include <iterator>

#include "dos/services.h"
#include "screen/message_line.h"

namespace fileops {

namespace {

constexpr uint32_t shown_after = 100;  // hundredths a copy runs before its figure shows
constexpr uint32_t shown_every = 25;   // hundredths between two showings of the figure
constexpr uint16_t any_file = 0x06;    // hidden and system files besides normal ones
constexpr const char* rate_units[] = {"B/s", "KB/s", "MB/s", "GB/s", "TB/s"};

uint32_t time_of_day() {
    dos::TimeOfDay now = dos::dos_get_time();
    return ((now.hours * 60u + now.minutes) * 60u + now.seconds) * 100u + now.hundredths;
}

// Hundredths from one time of day to a later one, over midnight too.
uint32_t since(uint32_t from, uint32_t to) {
    return (to + dos::hundredths_per_day - from) % dos::hundredths_per_day;
}

// A rate in bytes, KB, MB, GB or TB (1024 each) a second, with one decimal below 10 KB, MB ...
std::string rate_text(uint64_t bytes, uint32_t hundredths) {
    uint64_t per_second = bytes * 100 / std::max<uint32_t>(hundredths, 1);
    std::size_t unit = 0;
    uint64_t scale = 1;
    while (unit + 1 < std::size(rate_units) && per_second >= scale * 1024) {
        scale *= 1024;
        ++unit;
    }
    uint64_t tenths = per_second * 10 / scale;
    std::string figure = std::to_string(tenths / 10);
    if (unit > 0 && tenths < 100) figure += "." + std::to_string(tenths % 10);
    return figure + " " + rate_units[unit];
}

}  // namespace

std::string progress_figure(int file, int files, uint64_t copied, uint64_t size,
                            uint32_t hundredths) {
    std::string figure;
    if (files > 0) figure = std::to_string(file) + "/" + std::to_string(files) + "  ";
    if (size > 0) figure += std::to_string(std::min<uint64_t>(copied * 100 / size, 100)) + "%  ";
    return figure + rate_text(copied, hundredths);
}

void start_progress(CopyProgress& progress, const CopyShown& shown,
                    const std::string& source_path) {
    progress = CopyProgress{};
    progress.shown = shown;
    progress.source_path = source_path;
    progress.started = time_of_day();
}

void count_block(CopyProgress& progress, uint16_t bytes) {
    progress.copied += bytes;
    uint32_t now = time_of_day();
    uint32_t running = since(progress.started, now);
    if (running < shown_after) return;
    if (progress.showing && since(progress.last_shown, now) < shown_every) return;
    if (!progress.showing) {
        // The size as DOS has it now, a search whose results land in the find buffer.
        if (dos::dos_find_first(progress.source_path, any_file)) {
            progress.size = dos::find_buffer_result().size;
        }
        if (!progress.shown.beside_message) screen::show_message("");
        progress.showing = true;
    }
    progress.last_shown = now;
    std::string figure = progress_figure(progress.shown.file, progress.shown.files, progress.copied,
                                         progress.size, running);
    progress.width = std::max(progress.width, figure.size());
    screen::show_figure_at_end(figure, progress.width);
}

}  // namespace fileops
