/*
 * Resolves the path one component at a time from the root down, carrying the set of directories
 * that match so far. Each directory in the set is listed, and its matching entries form the next
 * set; an empty or oversized set ends the walk. Whether the match is unique is judged only after
 * the last component, so directories differing in case do no harm when just one of them leads to
 * the file.
 */
#include "platform/exec/any_case_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace exec {

namespace {

// Directories whose names match so far; past this many the path is taken as ambiguous.
constexpr std::size_t most_candidates = 64;

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes outside A to Z must match exactly, so accented letters in a name keep their case.
bool same_ignoring_case(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return i == a.size() && b[i] == '\0';
}

// stat follows links: a link counts as what it points to, and one that leads nowhere is neither
// kind.
bool is_kind(const std::string& path, bool directory) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    return directory ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode);
}

std::string joined(const std::string& directory, const std::string& name) {
    return directory == "/" ? "/" + name : directory + "/" + name;
}

// The root is its own parent: "/usr/local" gives "/usr", while "/usr" and "/" both give "/".
std::string parent_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The entries of the directory whose names match the component, of the kind asked for.
void add_matches(const std::string& directory, const std::string& component, bool last,
                 std::vector<std::string>& matches) {
    DIR* listing = opendir(directory.c_str());
    // A directory that cannot be opened adds no matches, and the other candidates still count.
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        if (!same_ignoring_case(component, entry->d_name)) continue;
        std::string path = joined(directory, entry->d_name);
        if (is_kind(path, !last)) matches.push_back(path);
    }
    closedir(listing);
}

std::vector<std::string> components_of(const std::string& path) {
    std::vector<std::string> components;
    for (std::size_t from = 0; from < path.size();) {
        std::size_t next = path.find('/', from);
        if (next == std::string::npos) next = path.size();
        std::string component = path.substr(from, next - from);
        // Doubled slashes and "." vanish here, so "/USR//./BIN/" gives USR and BIN; ".." stays for
        // the walk to resolve.
        if (!component.empty() && component != ".") components.push_back(component);
        from = next + 1;
    }
    return components;
}

}  // namespace

bool any_case_file(const std::string& path, std::string& found) {
    if (path.empty() || path[0] != '/') return false;
    std::vector<std::string> components = components_of(path);
    if (components.empty() || components.back() == "..") return false;
    std::vector<std::string> candidates{"/"};
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::vector<std::string> next;
        for (const std::string& directory : candidates) {
            if (components[i] == "..") {
                next.push_back(parent_of(directory));
            } else {
                add_matches(directory, components[i], i + 1 == components.size(), next);
            }
        }
        // After ".." the candidates "/a" and "/A" both become "/"; without dropping duplicates a
        // single file would be found twice and taken as ambiguous.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        if (next.empty() || next.size() > most_candidates) return false;
        candidates = std::move(next);
    }
    if (candidates.size() != 1) return false;
    found = candidates[0];
    return true;
}

}  // namespace exec
