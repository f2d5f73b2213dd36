/*
 * Looks up and rebuilds the environment copy, a run of NUL-ended entries closed by an empty one.
 * find_comspec walks the copy itself, while add_path_entry rewrites it from the captured start-up
 * block, so a repeated call replaces the added entry instead of piling up another.
 */
#include "run/environment_entries.h"

#include <cstring>
#include <vector>

#include "dos/segment.h"
#include "dos/services.h"

namespace run {

namespace {

constexpr std::size_t comspec_search_limit = 400;  // bytes from the start of the copy

const char* environment_text(std::size_t at) {
    return reinterpret_cast<const char*>(
        dos::segment_at(static_cast<uint16_t>(dos::environment_copy_offset + at)));
}

// The length of the environment as start-up captured it, up to its ending empty entry.
std::size_t startup_environment_length() {
    const std::vector<uint8_t>& block = dos::dos_environment_block();
    std::size_t size = std::min<std::size_t>(block.size(), dos::environment_copy_size);
    std::size_t at = 0;
    while (at < size && block[at] != 0) {
        while (at < size && block[at] != 0) ++at;
        ++at;
    }
    // A last entry without its NUL leaves at one past size, hence the cap.
    return std::min(at, size);
}

}  // namespace

bool find_comspec(std::string& program) {
    std::size_t at = 0;
    while (at <= comspec_search_limit && *environment_text(at) != '\0') {
        const char* entry = environment_text(at);
        std::size_t length = std::strlen(entry);
        if (std::strncmp(entry, "COMSPEC", 7) == 0) {
            // Skips the seven letters and the character after them; with nothing behind that,
            // program is empty and the result still true.
            program = length > 8 ? std::string(entry + 8) : std::string();
            return true;
        }
        at += length + 1;
    }
    return false;
}

void add_path_entry(const std::string& entry) {
    const std::vector<uint8_t>& block = dos::dos_environment_block();
    std::size_t start = startup_environment_length();
    uint8_t* copy = dos::segment_at(dos::environment_copy_offset);
    std::memset(copy, 0, dos::environment_copy_size);
    std::memcpy(copy, block.data(), start);
    // The 2 covers the entry's NUL and the closing empty entry, both already zero from the memset:
    // with start at 1000, an entry of 22 bytes just fits.
    if (start + entry.size() + 2 > dos::environment_copy_size) return;
    std::memcpy(copy + start, entry.data(), entry.size());
}

}  // namespace run
