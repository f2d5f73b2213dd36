#pragma once
// The host command line as a terminal user types it: a start directory and the host options
// (--help, -h, /?, --version) are taken out, and every other argument goes on to the DOS command
// tail unchanged, so /M, /R, /H and /E keep their meaning.
#include <string>
#include <vector>

namespace host {

enum class Request { run, help, version, refuse };

struct CommandLine {
    Request request = Request::run;
    std::string start_directory;    // host directory to start in; empty: the working directory
    std::vector<std::string> tail;  // the arguments that reach the DOS command tail
    std::string problem;            // why the line is refused
};

// Reads the arguments after the program name. An argument that names an existing host
// directory (absolute, or relative to the working directory) is the start directory; after
// "--" no argument is a host option.
CommandLine read_command_line(const std::vector<std::string>& args);

}  // namespace host
