#pragma once
// The host command line as a terminal user types it: a start directory and the host options
// (--help, -h, /?, --version) are taken out, and every other argument goes on to the DOS command
// tail unchanged, so /M, /R, /H and /E keep their meaning. An argument that is plainly a host
// path but names no directory is refused.
#include <string>
#include <vector>

namespace host {

enum class Request { run, help, version, refuse };

struct CommandLine {
    Request request = Request::run;
    std::string start_directory;    // host directory to start in; empty: the working directory
    std::vector<std::string> tail;  // the arguments that reach the DOS command tail
    std::string problem;            // why the line is refused
    bool suggest_help = true;       // the refusal points to --help
};

// Reads the arguments after the program name. An argument that names an existing host
// directory (absolute, or relative to the working directory) is the start directory; after
// "--" no argument is a host option. An argument made of /M, /R, /H and /E options is an
// option; any other that names an existing file ("todo.txt: not a directory"), holds a "/"
// after its first character, or is a "/" followed by a letter that is no option letter
// ("/nonexistent: no such directory") is refused, unless help or version is asked for.
CommandLine read_command_line(const std::vector<std::string>& args);

}  // namespace host
