// Moves 2,000 small files and one large file between two host file systems with trelm's Move
// and with mv followed by sync, alternately, and prints the times and their ratios (trelm's time
// over mv's and sync's: 1.0 is as fast, the target is 1.5 at most). trelm puts each file on the
// device before its source goes; mv leaves that to the sync after it. The small files have
// mixed sizes (100 bytes to 64 KiB) and half of them long host names, which DOS sees by their
// aliases. The source lies in the given directory; the destination is a directory of an ext4
// file system on a loop device whose image lies beside it (made and mounted when root), else
// of /dev/shm. Usage: bench_move [directory [megabytes]]; the directory defaults to the
// temporary one.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos/heap.h"
#include "dos/segment.h"
#include "fileops/move_command.h"
#include "platform/front.h"
#include "platform/platform.h"
#include "screen/screen.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int small_files = 2000;
constexpr int rounds = 3;

// Nothing is asked while the files move; a message would mean a move failed.
class QuietFront : public platform::Front {
  public:
    keyboard::PcKey wait_key() override {
        std::fprintf(stderr, "a move failed and asked for a key\n");
        std::exit(1);
    }
    void console_output(uint8_t) override {}
    void mode_changed(int) override {}
    void terminate() override { std::exit(1); }
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void write_file(const fs::path& path, size_t size, unsigned seed) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(std::min<size_t>(size, 1 << 20));
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>((i * 2654435761u + seed) >> 13);
    while (size > 0) {
        size_t n = std::min(size, block.size());
        out.write(block.data(), static_cast<std::streamsize>(n));
        size -= n;
    }
}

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
    if (geteuid() == 0 && run({"truncate", "-s", size, image.string()}) == 0 &&
        run({"mkfs.ext4", "-q", "-F", image.string()}) == 0 &&
        run({"mount", "-o", "loop", image.string(), destination.mount_point.string()}) == 0) {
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
    run({"sync"});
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
    return run(arguments) == 0 && run({"sync"}) == 0;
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
    QuietFront front;
    machine.front = &front;
    platform::Settings settings;
    settings.drives = "C=" + root.string();
    settings.working_directory = root.string();
    std::string message;
    if (!platform::start(machine, settings, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    platform::install(&machine);
    constexpr uint16_t stack_top = 0xFFF8;
    constexpr uint16_t stack_reserve = 1024;
    dos::heap_init(dos::heap_start_offset,
                   static_cast<uint16_t>(stack_top - stack_reserve - dos::heap_start_offset));
    screen::init_screen();
    screen::define_screen_windows();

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
        run({"umount", destination.mount_point.string()});
    } else {
        fs::remove_all(fs::read_symlink(destination.mount_point));
    }
    fs::remove_all(root);
    return moved ? 0 : 1;
}
