/*
 * Builds the start-up environment as one run of bytes, asking locate_host_path where each host
 * path lies on the drives and dos_text for its DOS form. The shell is looked up as a file and each
 * search path entry as a directory, so an entry must exist at that moment to be kept. A search
 * path entry with no place on a drive is dropped, while COMSPEC always gets some text.
 */
#include "platform/files/paths/environment.h"

#include <algorithm>

#include "platform/files/paths/host_places.h"

namespace files {

namespace {

constexpr const char* fallback_shell = "/bin/sh";

void add_variable(std::vector<uint8_t>& block, const std::string& text) {
    block.insert(block.end(), text.begin(), text.end());
    block.push_back(0);
}

// The DOS path of the host's shell where a drive holds it; otherwise the shell's host path as
// it stands, which load and execute knows as the command interpreter all the same.
std::string dos_shell(PathState& state, const char* shell) {
    HostPlace place;
    for (const char* host : {shell, fallback_shell}) {
        if (host == nullptr || *host == '\0') continue;
        if (locate_host_path(state, host, false, place)) return dos_text(place);
    }
    return shell != nullptr && *shell != '\0' ? shell : fallback_shell;
}

std::string dos_search_path(PathState& state, const std::string& search_path) {
    std::vector<std::string> entries;
    size_t start = 0;
    // The bound includes the size itself so that the last entry, which no colon ends, is read:
    // "/bin:/sbin" gives ends 4 and 10, then start 11 stops the loop.
    while (start <= search_path.size()) {
        size_t end = search_path.find(':', start);
        if (end == std::string::npos) end = search_path.size();
        std::string host = search_path.substr(start, end - start);
        start = end + 1;
        HostPlace place;
        if (host.empty() || host[0] != '/' || !locate_host_path(state, host, true, place)) continue;
        std::string dos = dos_text(place);
        // Different host directories can give one DOS path; the first keeps its rank, as the order
        // is the search order.
        if (std::find(entries.begin(), entries.end(), dos) == entries.end()) entries.push_back(dos);
    }
    std::string joined;
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : ";") + entry;
    return joined;
}

}  // namespace

std::vector<uint8_t> make_environment_block(PathState& state, const char* shell,
                                            const char* search_path) {
    std::vector<uint8_t> block;
    add_variable(block, "COMSPEC=" + dos_shell(state, shell));
    add_variable(block, "PATH=" + dos_search_path(state, search_path ? search_path : ""));
    block.push_back(0);
    return block;
}

}  // namespace files
