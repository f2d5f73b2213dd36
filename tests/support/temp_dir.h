#pragma once
// A fresh host directory for one test, removed with everything in it afterwards.
#include <cstdint>
#include <ctime>
#include <string>

namespace support {

// Makes a fresh directory named prefix and six random characters in parent, or in the
// temporary directory (TMPDIR, else the system's) when parent is empty. Empty on failure.
std::string make_temp_dir(const std::string& prefix, const std::string& parent = "");

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Host path of a name inside the directory.
    std::string at(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file (directories on the way are made) and gives it a fixed modification time.
    void write_file(const std::string& name, const std::string& content,
                    std::time_t mtime = fixed_time());
    void make_dir(const std::string& name, std::time_t mtime = fixed_time());
    std::string read_file(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The modification time of a name inside the directory; 0 when there is no such entry.
    std::time_t mtime(const std::string& name) const;
    // 3 May 1989, 14:30:00 local time.
    static std::time_t fixed_time();
    static std::time_t local_time(int year, int month, int day, int hour, int minute,
                                  int second = 0);

  private:
    std::string path_;
};

}  // namespace support
