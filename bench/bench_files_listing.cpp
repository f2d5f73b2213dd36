// Lists directories of 800, 20,000 and 200,000 entries through find first / find next (every
// entry, not just the first 800) and through a plain readdir-and-stat loop over the same
// directories, and prints the times, their ratios and the memory in use after repeated listings.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace {

constexpr int links_per_seed = 50000;
constexpr int repeats = 5;

// A directory of count entries: two in three need an alias, one in three are plain 8.3 names.
std::string make_directory(const std::string& parent, int count,
                           const std::string& name_prefix = "d") {
    std::string directory = parent + "/" + name_prefix + std::to_string(count);
    mkdir(directory.c_str(), 0755);
    char name[64];
    for (int i = 0; i < count; ++i) {
        std::string seed = parent + "/seed" + name_prefix + std::to_string(count) + "_" +
                           std::to_string(i / links_per_seed);
        if (i % links_per_seed == 0) close(open(seed.c_str(), O_WRONLY | O_CREAT, 0644));
        std::snprintf(name, sizeof name, i % 3 == 0 ? "f%06d.dat" : "Entry number %06d.txt", i);
        if (link(seed.c_str(), (directory + "/" + name).c_str()) != 0) std::perror("link");
    }
    return directory;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long plain_listing(const std::string& directory) {
    long entries = 0;
    DIR* dir = opendir(directory.c_str());
    while (dirent* entry = readdir(dir)) {
        struct stat status {};
        if (stat((directory + "/" + entry->d_name).c_str(), &status) == 0) ++entries;
    }
    closedir(dir);
    return entries;
}

long dos_listing(files::Files& disk, const std::string& pattern, long most = -1) {
    long entries = 0;
    uint8_t buffer[files::find_buffer_size] = {};
    for (files::Error error = disk.find_first(pattern, 0x16, buffer);
         error == files::ok && entries != most; error = disk.find_next(buffer)) {
        ++entries;
    }
    return entries;
}

// What the program does: the first 800 entries of a directory this run has not read before.
double first_800_seconds(const std::string& parent, const std::string& pattern) {
    files::Files fresh;
    std::string message;
    fresh.configure("C=" + parent, parent, message);
    auto start = std::chrono::steady_clock::now();
    dos_listing(fresh, pattern, 800);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// A long session, first of all: one directory of 40,000 entries after another, each listed
// once. The name tables are bounded, so the memory in use levels off.
void visit_many(const std::string& parent) {
    const int visits = 10;
    const int count = 40000;
    files::Files fresh;
    std::string message;
    fresh.configure("C=" + parent, parent, message);
    std::printf("visiting %d directories of %d entries, RSS KB after each:", visits, count);
    for (int i = 0; i < visits; ++i) {
        std::string prefix = "v" + std::to_string(i) + "_";
        make_directory(parent, count, prefix);
        dos_listing(fresh, "C:\\" + prefix + std::to_string(count) + "\\*.*");
        std::printf(" %ld", resident_kb());
        std::fflush(stdout);
    }
    std::printf("\n");
}

}  // namespace

int main() {
    std::string parent = support::make_temp_dir("trelm-bench-files-");
    if (parent.empty()) return 1;
    files::Files disk;
    std::string message;
    if (!disk.configure("C=" + parent, parent, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    visit_many(parent);
    std::printf("%8s %10s %12s %12s %12s %8s %8s %10s %14s\n", "entries", "listed", "readdir+stat",
                "first list", "later list", "first x", "later x", "800 fresh", "RSS KB");
    for (int count : {800, 20000, 200000}) {
        std::string directory = make_directory(parent, count);
        std::string pattern = "C:\\D" + std::to_string(count) + "\\*.*";
        plain_listing(directory);  // the same warm host caches for both

        auto start = std::chrono::steady_clock::now();
        long plain = 0;
        for (int i = 0; i < repeats; ++i) plain = plain_listing(directory);
        double plain_time = seconds_since(start) / repeats;

        start = std::chrono::steady_clock::now();
        long listed = dos_listing(disk, pattern);
        double first_time = seconds_since(start);

        start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i) listed = dos_listing(disk, pattern);
        double later_time = seconds_since(start) / repeats;
        long rss_before = resident_kb();
        for (int i = 0; i < 3 * repeats; ++i) dos_listing(disk, pattern);
        long rss_after = resident_kb();

        double first_800 = first_800_seconds(parent, pattern);
        std::printf("%8d %10ld %11.4fs %11.4fs %11.4fs %8.2f %8.2f %9.4fs %6ld->%ld\n", count,
                    listed, plain_time, first_time, later_time, first_time / plain_time,
                    later_time / plain_time, first_800, rss_before, rss_after);
        (void)plain;
        if (count == 200000) {
            // Creating files into a large directory that was listed: no reading it whole again.
            const int created = 200;
            start = std::chrono::steady_clock::now();
            for (int i = 0; i < created; ++i) {
                int handle = -1;
                std::string name = "C:\\D200000\\NEW" + std::to_string(i) + ".TXT";
                if (disk.create(name, 0, handle) == files::ok) disk.close(handle);
            }
            std::printf("creating %d files in it: %.3f ms each\n", created,
                        1000 * seconds_since(start) / created);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(parent, ignored);
    return 0;
}
