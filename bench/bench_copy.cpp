// Copies a large file and 2,000 small files with trelm's copy engine and with cp, alternately,
// on the same file system, and prints the times and their ratios (cp's time over the engine's:
// 1.0 is as fast as cp, above it faster). The engine runs with the buffer its heap allows after
// the program has read a directory of 800 entries. For the large file, a bare read and write
// loop with that buffer, and one with cp's 128 KiB, show what the platform's gathering of the
// writes into large blocks saves over handing each buffer to the host as it comes.
// Usage: bench_copy [directory [megabytes]]; the directory defaults to the temporary one.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos/heap.h"
#include "fileops/copy_engine.h"
#include "support/bench_machine.h"
#include "windows/directory_reading.h"
#include "windows/records.h"

namespace {

namespace fs = std::filesystem;
using bench::seconds_since;
using bench::write_file;

constexpr int small_files = 2000;
constexpr int rounds = 3;
constexpr uint16_t a_date = (45 << 9) | (6 << 5) | 15;  // 15 June 2025
constexpr uint16_t a_time = (12 << 11);

void fresh_directory(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
}

// The program's heap as start-up leaves it with 640 KB, then an 800-entry directory read into it;
// the size of the copy buffer that leaves.
size_t prepare_heap() {
    bench::start_program_heap();
    windows::set_find_buffer();
    dos::Near<windows::EntryList> list = dos::heap_new<windows::EntryList>();
    windows::read_directory("C:\\LIST800\\", list);
    size_t buffer_size = (dos::heap_largest() - 4u) & ~511u;
    std::printf("entries read: %d, copy buffer: %zu bytes\n", windows::count_entries(list),
                buffer_size);
    return buffer_size;
}

struct Times {
    double engine = 1e9;
    double cp = 1e9;
    double plain = 1e9;     // a bare read and write loop with the engine's buffer size
    double plain_cp = 1e9;  // the same loop with cp's buffer size
};

constexpr size_t cp_buffer_size = 128 * 1024;

void report(const char* what, const Times& best) {
    std::printf("%-20s trelm %7.3f s   cp %7.3f s   ratio %.2f", what, best.engine, best.cp,
                best.cp / best.engine);
    if (best.plain < 1e9) std::printf("   plain loop %7.3f s", best.plain);
    if (best.plain_cp < 1e9) std::printf("   at 128 KiB %7.3f s", best.plain_cp);
    std::printf("\n");
}

// What any program moving the data through a buffer of this size does.
void plain_copy(const fs::path& from, const fs::path& to, size_t buffer_size) {
    std::vector<char> buffer(buffer_size);
    int in = open(from.c_str(), O_RDONLY);
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (ssize_t n; (n = read(in, buffer.data(), buffer.size())) > 0;) {
        if (write(out, buffer.data(), static_cast<size_t>(n)) != n) break;
    }
    close(in);
    close(out);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path base = argc > 1 && argv[1][0] != '\0' ? fs::path(argv[1]) : fs::temp_directory_path();
    size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1024;
    fs::path root = base / ("trelm-bench-copy-" + std::to_string(getpid()));
    fs::create_directories(root / "SRC" / "SMALL");
    fs::create_directories(root / "LIST800");
    char text[16];
    for (int i = 0; i < 798; ++i) {  // with "." and "..", 800 entries
        std::snprintf(text, sizeof text, "F%d", 1000 + i);
        std::ofstream(root / "LIST800" / text);
    }
    write_file(root / "SRC" / "BIG.DAT", megabytes << 20, 1);
    std::vector<std::string> names;
    for (int i = 0; i < small_files; ++i) {
        std::snprintf(text, sizeof text, "F%d.DAT", 10000 + i);
        names.push_back(text);
        write_file(root / "SRC" / "SMALL" / names.back(), 512 + (i * 997) % 8192, i);
    }

    platform::Platform machine;
    bench::QuietFront front("the copy engine asked for a key");
    if (!bench::start_machine(machine, front, root)) return 1;
    size_t buffer_size = prepare_heap();

    Times big;
    Times small;
    for (int round = 0; round < rounds; ++round) {
        fresh_directory(root / "DST");
        auto start = std::chrono::steady_clock::now();
        if (!fileops::copy_file("C:\\SRC\\", "BIG.DAT", a_date, a_time, "C:\\DST\\")) return 1;
        big.engine = std::min(big.engine, seconds_since(start));

        fresh_directory(root / "CP");
        start = std::chrono::steady_clock::now();
        bench::run_command(
            {"cp", "--reflink=never", (root / "SRC" / "BIG.DAT").string(), (root / "CP").string()});
        big.cp = std::min(big.cp, seconds_since(start));

        fresh_directory(root / "CP");
        start = std::chrono::steady_clock::now();
        plain_copy(root / "SRC" / "BIG.DAT", root / "CP" / "BIG.DAT", buffer_size);
        big.plain = std::min(big.plain, seconds_since(start));

        fresh_directory(root / "CP");
        start = std::chrono::steady_clock::now();
        plain_copy(root / "SRC" / "BIG.DAT", root / "CP" / "BIG.DAT", cp_buffer_size);
        big.plain_cp = std::min(big.plain_cp, seconds_since(start));

        fresh_directory(root / "DST");
        start = std::chrono::steady_clock::now();
        for (const std::string& name : names) {
            if (!fileops::copy_file("C:\\SRC\\SMALL\\", name, a_date, a_time, "C:\\DST\\"))
                return 1;
        }
        small.engine = std::min(small.engine, seconds_since(start));

        fresh_directory(root / "CP");
        start = std::chrono::steady_clock::now();
        bench::run_command({"cp", "-r", "--preserve=timestamps",
                            (root / "SRC" / "SMALL").string() + "/.", (root / "CP").string()});
        small.cp = std::min(small.cp, seconds_since(start));
    }
    std::printf("best of %d rounds, on %s\n", rounds, base.c_str());
    report((std::to_string(megabytes) + " MiB file").c_str(), big);
    report((std::to_string(small_files) + " small files").c_str(), small);
    fs::remove_all(root);
    return 0;
}
