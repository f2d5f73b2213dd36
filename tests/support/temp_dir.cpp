/*
 * Gives a test its own host directory, from creation to removal. The constructor makes it under a
 * random name, and the file helpers join their names to that path, so a test speaks in relative
 * names. Writing sets the modification time as its last step, which keeps file dates the same from
 * run to run.
 */
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace support {

namespace fs = std::filesystem;

std::string make_temp_dir(const std::string& prefix, const std::string& parent) {
    std::error_code failed;
    fs::path place = parent.empty() ? fs::temp_directory_path(failed) : fs::path(parent);
    if (failed) return std::string();
    std::string pattern = (place / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X's in pattern itself, so on success pattern is the finished name.
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

TempDir::TempDir() : path_(make_temp_dir("trelm-test-")) {}

TempDir::~TempDir() {
    std::error_code ignored;
    // Give back write and search permission that a test may have taken away, then remove.
    for (auto it = fs::recursive_directory_iterator(
             path_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Changing permissions through a symbolic link would reach its target, which may lie
        // outside the directory.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ignored);
}

void TempDir::write_file(const std::string& name, const std::string& content, std::time_t mtime) {
    fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    {
        // The block closes the stream before utime; a flush after it would set the time to now
        // again.
        std::ofstream out(file, std::ios::binary);
        out << content;
    }
    struct utimbuf times {
        mtime, mtime
    };
    utime(file.c_str(), &times);
}

// Making an entry inside later moves the directory's time on, so fill it first if the time
// matters.
void TempDir::make_dir(const std::string& name, std::time_t mtime) {
    fs::path dir = fs::path(path_) / name;
    fs::create_directories(dir);
    struct utimbuf times {
        mtime, mtime
    };
    utime(dir.c_str(), &times);
}

std::string TempDir::read_file(const std::string& name) const {
    std::ifstream in(fs::path(path_) / name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempDir::exists(const std::string& name) const {
    std::error_code ignored;
    // symlink_status looks at the link itself, so a dangling link counts as there, though mtime
    // gives 0 for it.
    return fs::exists(fs::symlink_status(fs::path(path_) / name, ignored));
}

std::time_t TempDir::mtime(const std::string& name) const {
    struct stat status {};
    if (stat(at(name).c_str(), &status) != 0) return 0;
    return status.st_mtime;
}

std::time_t TempDir::local_time(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0: May 1989 is stored as 89 and 4.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

std::time_t TempDir::fixed_time() {
    return local_time(1989, 5, 3, 14, 30);
}

}  // namespace support
