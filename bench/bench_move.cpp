// Moves 2,000 small files and one large file between two host file systems with trelm's Move
// and with mv followed by sync, alternately, and prints the times and their ratios (trelm's time
// over mv's and sync's: 1.0 is as fast, the target is 1.5 at most). trelm puts each file on the
// device before its source goes; mv leaves that to the sync after it. The small files have
// mixed sizes (100 bytes to 64 KiB) and half of them long host names, which DOS sees by their
// aliases. The source lies in the given directory; the destination is a directory of an ext4
// file system on a loop device whose image lies beside it (made and mounted when root), else
// of /dev/shm. Usage: bench_move [directory [megabytes]]; the directory defaults to the
// temporary one.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fileops/move_command.h"
#include "platform/platform.h"
#include "support/bench_machine.h"

namespace {

namespace fs = std::filesystem;
using bench::run_command;
using bench::seconds_since;
using bench::write_file;

constexpr int small_files = 2000;
constexpr int rounds = 3;

// Host names of the small files: short ones DOS takes as they are, and long ones with blanks.
std::string small_name(int i) {
    char text[96];
    if (i % 2 == 0) {
        std::snprintf(text, sizeof text, "F%d.DAT", 10000 + i);
    } else {
        std::snprintf(text, sizeof text, "Quarterly figures of the northern region, draft %d.txt",
                      10000 + i);
    }
    return text;
}

size_t small_size(int i) {
    return 100 + (static_cast<size_t>(i) * 7919) % (64 * 1024);
}

// The destination file system: an ext4 image on a loop device, or /dev/shm.
struct Destination {
    fs::path mount_point;
    bool mounted = false;
    std::string what;
};

Destination make_destination(const fs::path& root, size_t megabytes) {
    Destination destination;
    destination.mount_point = root / "DST";
    fs::create_directories(destination.mount_point);
    fs::path image = root / "disk.img";
    std::string size = std::to_string(megabytes * 2 + 1024) + "M";
    if (geteuid() == 0 && run_command({"truncate", "-s", size, image.string()}) == 0 &&
        run_command({"mkfs.ext4", "-q", "-F", image.string()}) == 0 &&
        run_command({"mount", "-o", "loop", image.string(), destination.mount_point.string()}) ==
            0) {
        destination.mounted = true;
        destination.what = "ext4 on a loop device";
        return destination;
    }
    fs::remove(image);
    fs::remove(destination.mount_point);
    fs::path shm = fs::path("/dev/shm") / ("trelm-bench-move-" + std::to_string(getpid()));
    fs::create_directories(shm);
    fs::create_directory_symlink(shm, destination.mount_point);
    destination.what = "/dev/shm";
    return destination;
}

void empty_directory(const fs::path& path) {
    for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.path().filename() != "lost+found") fs::remove_all(entry.path());
    }
}

// Fresh source files, all of them on the disk, and an empty destination.
void prepare(const fs::path& source, const fs::path& destination, size_t big_bytes, bool big) {
    fs::remove_all(source);
    fs::create_directories(source);
    empty_directory(destination);
    if (big) {
        write_file(source / "BIG.DAT", big_bytes, 1);
    } else {
        for (int i = 0; i < small_files; ++i) write_file(source / small_name(i), small_size(i), i);
    }
    run_command({"sync"});
}

std::vector<std::string> host_names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Moves every file of source with trelm's Move, one DOS rename each; false when one failed.
bool trelm_move(platform::Platform& machine, const fs::path& source) {
    std::vector<std::string> paths;
    for (const std::string& name : host_names(source)) {
        std::string dos;
        if (!machine.files.dos_path((source / name).string(), dos)) return false;
        paths.push_back(dos.substr(dos.rfind('\\') + 1));
    }
    for (const std::string& name : paths) {
        if (!fileops::move_file("C:\\SRC\\" + name, "C:\\DST\\" + name)) return false;
    }
    return true;
}

bool mv_and_sync(const fs::path& source, const fs::path& destination) {
    std::vector<std::string> arguments = {"mv", "--"};
    for (const std::string& name : host_names(source))
        arguments.push_back((source / name).string());
    arguments.push_back(destination.string() + "/");
    return run_command(arguments) == 0 && run_command({"sync"}) == 0;
}

struct Times {
    double trelm = 1e9;
    double mv = 1e9;
};

void report(const std::string& what, const Times& best) {
    std::printf("%-20s trelm %7.3f s   mv and sync %7.3f s   ratio %.2f (target 1.5 at most)\n",
                what.c_str(), best.trelm, best.mv, best.trelm / best.mv);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path base = argc > 1 && argv[1][0] != '\0' ? fs::path(argv[1]) : fs::temp_directory_path();
    size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1024;
    fs::path root = base / ("trelm-bench-move-" + std::to_string(getpid()));
    fs::path source = root / "SRC";
    fs::create_directories(source);
    Destination destination = make_destination(root, megabytes);

    platform::Platform machine;
    bench::QuietFront front("a move failed and asked for a key");
    if (!bench::start_machine(machine, front, root)) return 1;
    bench::start_program_heap();

    Times big;
    Times small;
    bool moved = true;
    for (int round = 0; round < rounds && moved; ++round) {
        for (bool is_big : {false, true}) {
            Times& times = is_big ? big : small;
            prepare(source, destination.mount_point, megabytes << 20, is_big);
            auto start = std::chrono::steady_clock::now();
            moved = moved && trelm_move(machine, source);
            times.trelm = std::min(times.trelm, seconds_since(start));

            prepare(source, destination.mount_point, megabytes << 20, is_big);
            start = std::chrono::steady_clock::now();
            moved = moved && mv_and_sync(source, destination.mount_point);
            times.mv = std::min(times.mv, seconds_since(start));
        }
    }
    if (moved) {
        std::printf("best of %d rounds, from %s to %s\n", rounds, base.c_str(),
                    destination.what.c_str());
        report(std::to_string(megabytes) + " MiB file", big);
        report(std::to_string(small_files) + " small files", small);
    } else {
        std::fprintf(stderr, "a move failed\n");
    }
    empty_directory(destination.mount_point);
    if (destination.mounted) {
        run_command({"umount", destination.mount_point.string()});
    } else {
        fs::remove_all(fs::read_symlink(destination.mount_point));
    }
    fs::remove_all(root);
    return moved ? 0 : 1;
}
