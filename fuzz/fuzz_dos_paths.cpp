// DOS paths under any text, over a small directory tree mapped as C: (long names, aliases,
// case twins): changing directory never climbs above the drive's root nor goes deeper than 64
// characters, every host path a DOS path names lies inside the root, and what an absolute path
// names does not depend on the paths asked for before it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "platform/files/files.h"

namespace {

namespace fs = std::filesystem;

std::string tree_root;  // made once for the whole run

void remove_tree() {
    std::error_code ignored;
    if (!tree_root.empty()) fs::remove_all(tree_root, ignored);
}

bool inside_root(const std::string& host) {
    return host == tree_root || host.rfind(tree_root + "/", 0) == 0;
}

struct Asked {
    std::string path;
    files::Error answer = files::ok;
    uint16_t attributes = 0;
};

// Names the same entry whatever the current directory: from the root of its drive or of C:.
bool is_absolute(const std::string& path) {
    std::size_t at = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    return at < path.size() && (path[at] == '\\' || path[at] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "trelm-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    tree_root = pattern;
    std::atexit(remove_tree);
    fs::path root = tree_root;
    fs::create_directories(root / "SUB" / "DEEP" / "deeper still");
    fs::create_directories(root / "Long Directory Name" / "x");
    fs::create_directories(root / "level1xx/level2xx/level3xx/level4xx/level5xx/level6xx/level7xx");
    std::ofstream(root / "README.TXT") << "a";
    std::ofstream(root / "readme.txt") << "b";
    std::ofstream(root / "SUB" / "My Report.txt") << "c";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    files::Files disk;
    std::string message;
    fuzz::check(disk.configure("C=" + tree_root, tree_root, message), "the tree maps as C:");
    Asked last_absolute;
    for (const std::string& piece : fuzz::pieces(data, size, '\n', 64)) {
        if (piece.empty()) continue;
        std::string path = piece.substr(1);
        std::string host;
        switch (piece[0] % 3) {
            case 0:
                disk.change_directory(path);
                break;
            case 1:
                if (disk.host_path(path, host)) {
                    fuzz::check(inside_root(host), "a DOS path names a host path inside the root");
                }
                break;
            default: {
                uint16_t attributes = 0;
                files::Error answer = disk.get_attributes(path, attributes);
                if (is_absolute(path)) last_absolute = {path, answer, attributes};
            }
        }
        std::string directory;
        disk.get_current_directory(3, directory);
        fuzz::check(directory.size() + 1 <= 64, "the current directory is within 64 characters");
        fuzz::check(inside_root(disk.current_host_directory()),
                    "the current directory is inside the root");
    }
    // What a path names does not depend on the paths asked for before it.
    if (!last_absolute.path.empty()) {
        files::Files fresh;
        fresh.configure("C=" + tree_root, tree_root, message);
        uint16_t attributes = 0;
        files::Error answer = fresh.get_attributes(last_absolute.path, attributes);
        fuzz::check(answer == last_absolute.answer &&
                        (answer != files::ok || attributes == last_absolute.attributes),
                    "a path answers as it does when it is the first one asked");
    }
    return 0;
}
