#include "platform/host/command_line.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <string_view>

namespace host {

namespace {

// The physical path of an existing directory, or empty.
std::string directory_named(const std::string& argument) {
    struct stat status {};
    if (argument.empty() || stat(argument.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    char resolved[PATH_MAX];
    if (realpath(argument.c_str(), resolved) == nullptr) return {};
    return resolved;
}

// The letters of the program's own options, /M, /R, /H and /E, in either case.
bool is_option_letter(char c) {
    return c != '\0' && std::string_view("MmRrHhEe").find(c) != std::string_view::npos;
}

// True for an argument made of the program's own options alone: /M, /R and /H glued together,
// maybe ending in /E and its editor text, which may hold anything ("/m/r", "/E/usr/bin/vi").
bool is_options(const std::string& argument) {
    std::size_t i = 0;
    while (i + 1 < argument.size() && argument[i] == '/' && is_option_letter(argument[i + 1])) {
        if (argument[i + 1] == 'E' || argument[i + 1] == 'e') return true;
        i += 2;
    }
    return i > 0 && i == argument.size();
}

// Why an argument that is plainly meant as a host directory cannot be one, or empty when it is
// not plainly such a path: it names an existing entry, holds a "/" after its first character,
// or is a "/" and a letter that is no option letter.
std::string not_a_directory(const std::string& argument) {
    if (is_options(argument)) return {};
    struct stat status {};
    if (!argument.empty() && stat(argument.c_str(), &status) == 0) return "not a directory";
    bool inner_slash = argument.find('/', 1) != std::string::npos;
    bool slash_letter = argument.size() > 1 && argument[0] == '/' &&
                        ((argument[1] >= 'A' && argument[1] <= 'Z') ||
                         (argument[1] >= 'a' && argument[1] <= 'z')) &&
                        !is_option_letter(argument[1]);
    return inner_slash || slash_letter ? "no such directory" : "";
}

CommandLine refused(std::string problem, bool suggest_help = true) {
    CommandLine line;
    line.request = Request::refuse;
    line.problem = std::move(problem);
    line.suggest_help = suggest_help;
    return line;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    bool host_options = true;
    std::string first_directory;  // as typed, for the message about a second one
    std::string no_directory;     // why the first argument meant as a directory is none
    for (const std::string& argument : args) {
        if (host_options) {
            if (argument == "--") {
                host_options = false;
                continue;
            }
            if (argument == "--help" || argument == "-h" || argument == "/?") {
                line.request = Request::help;
                return line;
            }
            if (argument == "--version") {
                line.request = Request::version;
                return line;
            }
            if (argument.rfind("--", 0) == 0) return refused("unknown option '" + argument + "'");
        }
        std::string directory = directory_named(argument);
        if (directory.empty()) {
            std::string problem = not_a_directory(argument);
            if (problem.empty())
                line.tail.push_back(argument);
            else if (no_directory.empty())
                no_directory = argument + ": " + problem;
            continue;
        }
        if (!line.start_directory.empty()) {
            return refused("one start directory only: '" + first_directory + "' and '" + argument +
                           "'");
        }
        line.start_directory = directory;
        first_directory = argument;
    }
    // Help and version win over a start directory that is none.
    if (!no_directory.empty()) return refused(no_directory, false);
    return line;
}

}  // namespace host
