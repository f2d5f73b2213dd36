// Sorts a window of 800 entries by each of the four keys and reads a window of 800 entries
// again from disk, as the sort keys and the re-read after a change do, and prints the mean and
// the slowest time of each against the 16.7 ms of one frame at 60 Hz.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dos/heap.h"
#include "dos/keys.h"
#include "platform/platform.h"
#include "support/bench_machine.h"
#include "support/temp_dir.h"
#include "windows/directory_reading.h"
#include "windows/grouping.h"
#include "windows/records.h"
#include "windows/reload_window.h"
#include "windows/show_directory.h"
#include "windows/sort_window.h"
#include "windows/sorting.h"

namespace {

namespace fs = std::filesystem;

// This is the count the read of the directory must give, not the number of names made:
// make_directory makes 798, and set_up requires the read to come to 800.
constexpr int entries = 800;
constexpr int rounds = 200;
constexpr double frame_ms = 1000.0 / 60;

// Nobody sits at this terminal: a key asked for ends the wait with Esc.
class NoUser : public platform::Front {
  public:
    keyboard::PcKey wait_key() override { return keyboard::character(27); }
    void console_output(uint8_t) override {}
    void mode_changed(int) override {}
    void terminate() override {}
};

struct Timing {
    double mean_ms = 0;
    double slowest_ms = 0;
};

// The body gets the round number so that its work can differ between rounds yet repeat from run to
// run. All it does falls between the two clock readings, so the sort figures include the time of
// scramble.
template <class Body>
Timing time_rounds(Body body) {
    Timing timing;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        body(i);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Each round adds its share, so the sum is the mean once the last round is in: 200 rounds
        // of 4 ms add 0.02 ms each and give 4 ms.
        timing.mean_ms += ms / rounds;
        if (ms > timing.slowest_ms) timing.slowest_ms = ms;
    }
    return timing;
}

// The percentage sets the slowest round, not the mean, against a frame: a slowest round of 5 ms
// prints as 30.0%.
void report(const char* what, Timing timing) {
    std::printf("%-34s %9.3f ms %9.3f ms %7.1f%%\n", what, timing.mean_ms, timing.slowest_ms,
                100 * timing.slowest_ms / frame_ms);
}

// 800 files of mixed names, extensions, sizes (up to 6 GB) and dates, and 40 directories.
fs::path make_directory(const fs::path& root) {
    fs::path directory = root / "BIG";
    fs::create_directories(directory);
    // The constant seed draws the same names and sizes in each run. Names are not checked for
    // repeats; a repeat would leave fewer entries than set_up accepts.
    std::mt19937 random(800);
    const char* extensions[] = {"TXT", "C", "H", "EXE", "", "DOC", "BAK"};
    for (int i = 0; i < entries - 2; ++i) {
        char name[32];
        // True for i = 0, 20 and so on up to 780, which makes the 40 directories and leaves 758
        // passes for files.
        if (i % 20 == 0) {
            std::snprintf(name, sizeof name, "D%05u", static_cast<unsigned>(random() % 100000));
            fs::create_directory(directory / name);
            continue;
        }
        // The empty extension drops the dot as well, so names like F004217 stand beside names like
        // F004217.TXT.
        const char* ext = extensions[random() % 7];
        std::snprintf(name, sizeof name, "F%06u%s%s", static_cast<unsigned>(random() % 1000000),
                      ext[0] ? "." : "", ext);
        fs::path file = directory / name;
        std::ofstream(file).close();
        // The length is set without writing any contents. About one file in three takes a full
        // 32-bit number, the others stay below 100000 bytes.
        fs::resize_file(file, random() % 3 == 0 ? uint64_t{random()} : random() % 100000);
        // Must follow the resize, since changing the length would set the time to now again. The
        // ages go up to 99999 hours, about eleven years.
        fs::last_write_time(
            file, fs::file_time_type::clock::now() - std::chrono::hours(random() % 100000));
    }
    return directory;
}

// The machine as start-up leaves it, with window 1 showing C:\BIG\.
bool set_up(platform::Platform& machine, NoUser& user, const fs::path& root) {
    if (!bench::start_machine(machine, user, root)) return false;
    // Has to come before the heap_new and heap_alloc calls below, which take their memory from
    // this heap.
    bench::start_program_heap();
    windows::set_find_buffer();
    for (int w = 1; w <= 4; ++w) windows::window_table[w] = dos::heap_new<windows::Window>();
    for (int w = 1; w <= 2; ++w) {
        windows::window(w).disk = dos::heap_new<windows::DiskInfo>();
        windows::window(w).drive = -1;
        windows::window(w).mode = windows::mode_notice;
    }
    std::string path = "C:\\BIG\\";
    dos::Near<char> buffer{dos::heap_alloc(windows::path_capacity)};
    dos::write_text(buffer.offset, windows::path_capacity, path);
    auto list = dos::heap_new<windows::EntryList>();
    // Checked before anything is timed, because scramble swaps through slot 800 however many
    // entries the list holds.
    if (!windows::load_directory(path, list) || windows::count_entries(list) != entries) {
        std::fprintf(stderr, "the directory did not read as %d entries\n", entries);
        return false;
    }
    windows::show_directory(1, buffer, list, 'C');
    return true;
}

// The list's entries put back in a fixed scrambled order.
void scramble(dos::Near<windows::EntryList> list, int round) {
    // Seeding with the round makes the same swaps for round 7 under each key and in each run.
    std::mt19937 random(static_cast<unsigned>(round));
    // Slots count from 1, and slot i is swapped with one from 1 to i: at i = 800 the remainder is
    // 0 to 799, so j is 1 to 800. Slot 1 could only swap with itself, so the loop ends before it.
    for (int i = entries; i > 1; --i) {
        int j = 1 + static_cast<int>(random() % static_cast<unsigned>(i));
        std::swap(list->slot[i], list->slot[j]);
    }
}

}  // namespace

int main() {
    fs::path root = support::make_temp_dir("bench-window-sorting-");
    if (root.empty()) {
        std::fprintf(stderr, "bench_window_sorting: cannot make a temporary directory\n");
        return 1;
    }
    make_directory(root);
    platform::Platform machine;
    NoUser user;
    if (!set_up(machine, user, root)) return 1;
    dos::Near<windows::EntryList> list = windows::window(1).entries;
    uint32_t cluster_bytes = windows::window(1).disk->cluster_bytes;

    std::printf("%d entries, %u-byte clusters, %d rounds; a frame is %.1f ms\n", entries,
                cluster_bytes, rounds, frame_ms);
    std::printf("%-34s %12s %12s %8s\n", "", "mean", "slowest", "frame");
    // Holds each sort in both forms: the comparison passed straight to sort_entries, and the order
    // number that sort_window takes.
    struct Key {
        const char* what;
        windows::CompareEntries compare;
        int order;
    };
    const Key keys[] = {
        {"name", windows::compare_name, windows::by_name},
        {"extension", windows::compare_ext, windows::by_extension},
        {"size", windows::compare_size, windows::by_size},
        {"date", windows::compare_date, windows::by_date},
    };
    for (const Key& key : keys) {
        std::string what = std::string("sort and group by ") + key.what;
        // Scrambling in each round keeps the sort from being handed the order it left the round
        // before.
        report(what.c_str(), time_rounds([&](int round) {
                   scramble(list, round);
                   windows::sort_entries(list, key.compare, cluster_bytes);
                   windows::group_entries(list);
               }));
    }
    for (const Key& key : keys) {
        std::string what = std::string("sort command by ") + key.what + ", drawn";
        report(what.c_str(), time_rounds([&](int round) {
                   scramble(list, round);
                   windows::sort_window(1, key.order);
               }));
    }
    // Runs last, so it does not matter here whether window 1 still holds the same list afterwards:
    // nothing below uses it.
    report("re-read of the window, drawn", time_rounds([](int) { windows::reload_window(1); }));

    // The installed machine is a local of main, so its address is withdrawn before it is
    // destroyed.
    platform::install(nullptr);
    std::error_code ignored;
    // With an error code passed, a failed removal does not throw and the exit code stays 0.
    fs::remove_all(root, ignored);
    return 0;
}
