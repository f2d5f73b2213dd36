#pragma once
// A fresh host directory for one test of the DOS personality, and a Files object over it. The
// tree is removed afterwards, permissions given back first.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace files_test {

class HostTree {
  public:
    explicit HostTree(const std::string& parent = "");
    ~HostTree();
    HostTree(const HostTree&) = delete;
    HostTree& operator=(const HostTree&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file (its directory must exist) with a fixed modification time.
    void file(const std::string& name, const std::string& content = "",
              std::time_t mtime = fixed_time());
    void dir(const std::string& name);
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    mode_t mode(const std::string& name) const;
    std::time_t mtime(const std::string& name) const;
    // The user.DOSATTRIB value stored on an entry, empty when there is none.
    std::string stored_attributes(const std::string& name) const;
    void store_attributes(const std::string& name, const std::string& value);
    std::vector<std::string> names() const;  // the host names in the directory, sorted

    // 3 May 1989, 14:30:00 local time.
    static std::time_t fixed_time();

  private:
    std::string path_;
};

// One found entry of a search.
struct Listed {
    std::string name;
    uint8_t attributes = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    uint64_t size = 0;
};

// Every entry find first and find next deliver for a pattern and mask.
std::vector<Listed> list(files::Files& disk, const std::string& pattern, uint16_t mask);
std::vector<std::string> listed_names(files::Files& disk, const std::string& pattern,
                                      uint16_t mask);

// A Files object with C: over the tree (and any extra mappings), started in a directory of it.
struct Disk {
    explicit Disk(const HostTree& tree, const std::string& extra_drives = "",
                  const std::string& start = "", const std::string& label = "");
    files::Files disk;
};

}  // namespace files_test
