/*
 * Sets up a throwaway directory with host calls and runs a DOS-side Files object over it, so a
 * test can compare what DOS calls report with what the host really holds. Disk maps C: to the tree
 * through a settings text, and list decodes each search result from the raw find buffer. A tree
 * must exist before the Disk made from it, and its destructor deletes the directory.
 */
#include "host_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace files_test {

namespace fs = std::filesystem;

HostTree::HostTree(const std::string& parent) {
    path_ = support::make_temp_dir("trelm-files-", parent);
    EXPECT_FALSE(path_.empty()) << "no temporary directory in " << parent;
}

HostTree::~HostTree() {
    if (path_.empty()) return;
    std::error_code ignored;
    // Rights come back from the top down. The iterator yields a directory before opening it, so
    // restoring its rights in the loop body lets the next increment descend, and remove_all can
    // then delete what it holds.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Links are left alone because setting permissions follows them and would change a target
        // that may lie outside the tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ignored);
}

void HostTree::file(const std::string& name, const std::string& content, std::time_t mtime) {
    {
        // The inner scope closes the stream first; a flush after utimensat would set the
        // modification time to now.
        std::ofstream out(at(name), std::ios::binary);
        out << content;
    }
    timespec times[2] = {{mtime, 0}, {mtime, 0}};
    utimensat(AT_FDCWD, at(name).c_str(), times, 0);
}

void HostTree::dir(const std::string& name) {
    fs::create_directories(at(name));
}

std::string HostTree::read(const std::string& name) const {
    std::ifstream in(at(name), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool HostTree::exists(const std::string& name) const {
    struct stat status {};
    // lstat does not follow a link, so one whose target is gone still counts as existing.
    return lstat(at(name).c_str(), &status) == 0;
}

mode_t HostTree::mode(const std::string& name) const {
    struct stat status {};
    stat(at(name).c_str(), &status);
    return status.st_mode & 07777;
}

std::time_t HostTree::mtime(const std::string& name) const {
    struct stat status {};
    stat(at(name).c_str(), &status);
    return status.st_mtime;
}

std::string HostTree::stored_attributes(const std::string& name) const {
    char value[256];
    // A missing value, or one longer than 256 bytes, makes getxattr return -1 and reads as empty.
    ssize_t size = getxattr(at(name).c_str(), "user.DOSATTRIB", value, sizeof value);
    return size > 0 ? std::string(value, static_cast<size_t>(size)) : std::string();
}

void HostTree::store_attributes(const std::string& name, const std::string& value) {
    ASSERT_EQ(setxattr(at(name).c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
}

std::vector<std::string> HostTree::names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::time_t HostTree::fixed_time() {
    std::tm parts{};
    parts.tm_year = 89;
    parts.tm_mon = 4;
    parts.tm_mday = 3;
    parts.tm_hour = 14;
    parts.tm_min = 30;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

std::vector<Listed> list(files::Files& disk, const std::string& pattern, uint16_t mask) {
    std::vector<Listed> found;
    uint8_t buffer[files::find_buffer_size] = {};
    for (files::Error error = disk.find_first(pattern, mask, buffer); error == files::ok;
         error = disk.find_next(buffer)) {
        Listed entry;
        entry.name = reinterpret_cast<const char*>(buffer + files::find_name);
        entry.attributes = buffer[files::find_attrib];
        entry.time =
            static_cast<uint16_t>(buffer[files::find_time] | buffer[files::find_time + 1] << 8);
        entry.date =
            static_cast<uint16_t>(buffer[files::find_date] | buffer[files::find_date + 1] << 8);
        // The size is two little-endian halves, read from the top byte of the high one down. High
        // bytes 1,0,0,0 and low bytes 5,0,0,0 give 4294967301.
        for (int i = 3; i >= 0; --i)
            entry.size = entry.size << 8 | buffer[files::find_size_high + i];
        for (int i = 3; i >= 0; --i) entry.size = entry.size << 8 | buffer[files::find_size + i];
        found.push_back(entry);
    }
    return found;
}

std::vector<std::string> listed_names(files::Files& disk, const std::string& pattern,
                                      uint16_t mask) {
    std::vector<std::string> names;
    for (const Listed& entry : list(disk, pattern, mask)) names.push_back(entry.name);
    return names;
}

Disk::Disk(const HostTree& tree, const std::string& extra_drives, const std::string& start,
           const std::string& label) {
    std::string message;
    // Over /t, label "WORK" and extra drives "D=/t/sub" give "C=/t,label=WORK;D=/t/sub".
    std::string setting = "C=" + tree.path() + (label.empty() ? "" : ",label=" + label) +
                          (extra_drives.empty() ? "" : ";" + extra_drives);
    std::string working = start.empty() ? tree.path() : tree.at(start);
    EXPECT_TRUE(disk.configure(setting, working, message)) << message;
}

}  // namespace files_test
