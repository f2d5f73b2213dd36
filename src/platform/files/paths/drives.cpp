/*
 * Reads the drive setting into a table of drives and provides the host path helpers it needs.
 * parse_drives splits the setting at semicolons and hands each item to parse_item, which splits it
 * at commas into a root and options and passes the options to parse_option. The first problem
 * found stops the parse and travels back up as text, to which parse_drives adds the item at fault.
 */
#include "platform/files/paths/drives.h"

#include <sys/stat.h>

#include <cstring>

namespace files {

namespace {

constexpr size_t longest_label = 11;
constexpr const char* label_refused = "*?/\\|.,;:+=<>[]\"";

// Empty parts are kept, so there is always at least one: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty part. parse_item relies on this when it reads fields[0].
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool valid_label(const std::string& label) {
    if (label.empty() || label.size() > longest_label) return false;
    for (char c : label) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || std::strchr(label_refused, c) != nullptr) return false;
    }
    return true;
}

bool parse_option(const std::string& option, Drive& drive, std::string& problem) {
    if (option == "ro") {
        drive.read_only = true;
        return true;
    }
    if (option.rfind("label=", 0) == 0) {
        std::string label = option.substr(6);
        // Only ASCII letters are raised, and before the check, so "label=work" is stored as
        // "WORK"; "label=" leaves an empty label, which is refused.
        for (char& c : label) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        if (!valid_label(label)) {
            problem = std::string("a label has 1 to 11 printable characters, none of them ") +
                      label_refused;
            return false;
        }
        drive.label = label;
        return true;
    }
    problem = "unknown option \"" + option + "\" (use ro or label=NAME)";
    return false;
}

// One "X=/root,option,..." item.
bool parse_item(const std::string& item, Drives& drives, std::string& problem) {
    // The shortest item that passes is like "C=/".
    if (item.size() < 3 || item[1] != '=') {
        problem = "expected a drive letter, '=' and a directory";
        return false;
    }
    char letter = item[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') {
        problem = "a drive is a letter from A to Z";
        return false;
    }
    Drive& drive = drives[letter - 'A'];
    // mapped is set only at the end of a successful item, so "c=/a;C=/b" fails at its second item.
    if (drive.mapped) {
        problem = std::string("drive ") + letter + ": is mapped twice";
        return false;
    }
    // Commas separate the options, so a root cannot contain one: in "C=/a,b" the b is read as an
    // option.
    std::vector<std::string> fields = split(item.substr(2), ',');
    drive = Drive{};
    drive.root = clean_host_path(trimmed(fields[0]));
    if (drive.root.empty()) {
        problem = std::string("the root of drive ") + letter + ": must be an absolute directory";
        return false;
    }
    // A missing root is a drive without its disk; a root that names a file is a mistake.
    struct stat status {};
    // stat follows links, so a link to a directory is accepted as a root.
    if (stat(drive.root.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
        problem = std::string("the root of drive ") + letter + ": is not a directory";
        return false;
    }
    // An empty field counts as an unknown option, so a trailing comma as in "C=/a," is refused.
    for (size_t i = 1; i < fields.size(); ++i) {
        if (!parse_option(trimmed(fields[i]), drive, problem)) return false;
    }
    drive.mapped = true;
    drive.current_host = drive.root;
    return true;
}

}  // namespace

std::string host_join(const std::string& directory, std::string_view name) {
    // The root directory already ends in a slash; dropping it gives "/x" and not "//x".
    std::string path = directory == "/" ? std::string() : directory;
    path += '/';
    path += name;
    return path;
}

// "/a//./b/" becomes "/a/b". Parts named ".." are kept as they stand, and a relative or empty path
// gives an empty string, which parse_item takes as a refusal.
std::string clean_host_path(const std::string& path) {
    if (path.empty() || path[0] != '/') return "";
    std::string clean;
    for (const std::string& part : split(path, '/')) {
        if (part.empty() || part == ".") continue;
        clean += '/';
        clean += part;
    }
    return clean.empty() ? "/" : clean;
}

bool parse_drives(const std::string& setting, Drives& drives, std::string& message) {
    // Parsing fills a local table that is moved out only on success, so a bad setting leaves the
    // caller's drives unchanged.
    Drives parsed{};
    if (trimmed(setting).empty()) {
        // Index 2 is C ('C' - 'A'): a blank setting maps that drive alone, to the host's root
        // directory.
        parsed[2].mapped = true;
        parsed[2].root.assign(1, '/');
        parsed[2].current_host = parsed[2].root;
        drives = std::move(parsed);
        return true;
    }
    bool any = false;
    for (const std::string& raw : split(setting, ';')) {
        std::string item = trimmed(raw);
        if (item.empty()) continue;
        std::string problem;
        if (!parse_item(item, parsed, problem)) {
            message = "TRELM_DRIVES: " + problem + ": \"" + item + "\"";
            return false;
        }
        any = true;
    }
    // A setting such as ";" is not blank but holds no items, so it is an error and does not get
    // the default drive.
    if (!any) {
        message = "TRELM_DRIVES: no drive is mapped: \"" + setting + "\"";
        return false;
    }
    drives = std::move(parsed);
    return true;
}

}  // namespace files
