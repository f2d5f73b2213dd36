#include "platform/host/command_line.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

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

CommandLine refused(std::string problem) {
    CommandLine line;
    line.request = Request::refuse;
    line.problem = std::move(problem);
    return line;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    bool host_options = true;
    std::string first_directory;  // as typed, for the message about a second one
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
            line.tail.push_back(argument);
            continue;
        }
        if (!line.start_directory.empty()) {
            return refused("one start directory only: '" + first_directory + "' and '" + argument +
                           "'");
        }
        line.start_directory = directory;
        first_directory = argument;
    }
    return line;
}

}  // namespace host
