// Entry lines for any entry on any cluster size: every line has the width of every other, and
// every size figure its six columns.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "windows/entry_format.h"
#include "windows/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    windows::DirEntry entry{};
    windows::DiskInfo disk{};
    constexpr std::size_t wanted = sizeof(entry) + sizeof(disk);
    uint8_t bytes[wanted] = {};
    std::memcpy(bytes, data, size < wanted ? size : wanted);
    std::memcpy(&entry, bytes, sizeof(entry));
    std::memcpy(&disk, bytes + sizeof(entry), sizeof(disk));
    entry.name[sizeof(entry.name) - 1] = '\0';
    entry.ext[sizeof(entry.ext) - 1] = '\0';

    windows::DirEntry plain{};
    std::strcpy(plain.name, "README");
    std::strcpy(plain.ext, "TXT");
    std::string reference = windows::format_entry(plain, windows::DiskInfo{0, 0, 4096});
    fuzz::check(windows::format_entry(entry, disk).size() == reference.size(),
                "every entry line has the same width");
    fuzz::check(windows::format_kbytes(entry.size, 6, disk).size() == 6,
                "a size figure takes its six columns");
    return 0;
}
