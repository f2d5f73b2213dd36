/*
 * Turns a command word into a file by building DOS names in search order and asking files::Files
 * where each one leads. Both searches take their directories from search_places and stop at the
 * first name that settles the matter. They differ over unsuitable entries: the DOS search ends at
 * one, the host search passes it by. Neither calls the other, so the order between them is up to
 * the caller.
 */
#include "platform/exec/command_search.h"

#include <vector>

#include "platform/exec/host_files.h"
#include "platform/files/files.h"

namespace exec {

namespace {

constexpr const char* dos_extensions[] = {".COM", ".EXE", ".BAT"};

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The directories a word is looked for in, each ending in a backslash: none but the word itself
// when it holds a path, else the current directory and then each one of the PATH entry.
std::vector<std::string> search_places(const ExecRequest& request, const std::string& word) {
    // The single empty place makes place + word the word itself, so the callers need no separate
    // case for a path.
    if (word.find_first_of("\\/:") != std::string::npos) return {""};
    std::vector<std::string> places{request.directory};
    std::string block(request.environment.begin(), request.environment.end());
    // The block is a run of NUL-terminated strings, and an empty string marks its end.
    for (std::size_t at = 0; at < block.size() && block[at] != '\0';) {
        std::size_t end = block.find('\0', at);
        if (end == std::string::npos) end = block.size();
        std::string entry = block.substr(at, end - at);
        at = end + 1;
        if (upper(entry.substr(0, 5)) != "PATH=") continue;
        for (std::size_t from = 5; from <= entry.size();) {
            std::size_t next = entry.find(';', from);
            if (next == std::string::npos) next = entry.size();
            if (next > from) places.push_back(entry.substr(from, next - from));
            from = next + 1;
        }
        // The first PATH entry is the one used; a later one is not read.
        break;
    }
    for (std::string& place : places) {
        if (!place.empty() && place.back() != '\\') place += '\\';
    }
    return places;
}

// The host path of the entry a DOS name leads to, when an entry stands there.
bool entry_at(files::Files& files, const std::string& dos, std::string& host) {
    return files.host_path(dos, host) && entry_exists(host);
}

}  // namespace

std::string dos_extension(const std::string& name) {
    std::size_t slash = name.find_last_of("\\/:");
    std::size_t dot = name.rfind('.');
    // A dot before the last separator belongs to a directory, so "C:\A.B\GO" has no extension.
    // "GO." yields ".", which is not empty, and so counts as a name with one.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return upper(name.substr(dot));
}

bool is_dos_program(const std::string& name) {
    std::string ext = dos_extension(name);
    for (const char* known : dos_extensions) {
        if (ext == known) return true;
    }
    return false;
}

ProgramSearch find_dos_program(files::Files& files, const ExecRequest& request,
                               const std::string& word) {
    bool bare = dos_extension(word).empty();
    for (const std::string& place : search_places(request, word)) {
        std::vector<std::string> names;
        if (bare) {
            // The extensions are tried within one place before the next, so GO.BAT in the current
            // directory wins over GO.COM in a PATH directory.
            for (const char* ext : dos_extensions) names.push_back(place + word + ext);
        } else {
            names.push_back(place + word);
        }
        for (const std::string& name : names) {
            ProgramSearch search;
            if (!entry_at(files, name, search.host)) continue;
            // The first existing entry decides: an unsuitable one ends the search instead of
            // letting a later place supply a program.
            if (!is_regular_file(search.host)) {
                search.outcome = ProgramSearch::Outcome::refused;
                return search;
            }
            search.outcome = ProgramSearch::Outcome::found;
            search.dos = name;
            return search;
        }
    }
    return ProgramSearch{};
}

bool find_host_program(files::Files& files, const ExecRequest& request, const std::string& word,
                       std::string& host) {
    if (!dos_extension(word).empty()) return false;
    for (const std::string& place : search_places(request, word)) {
        // Each attempt is handed the same host string, so its content means something to the
        // caller only when the result is true.
        if (entry_at(files, place + word, host) && is_executable_file(host)) return true;
    }
    return false;
}

}  // namespace exec
