#include "platform/exec/host_exec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/exec/dosbox.h"
#include "platform/exec/emulator_run.h"
#include "platform/exec/launch_plan.h"
#include "platform/files/files.h"

extern char** environ;

namespace exec {

namespace {

constexpr int child_mode = 2;  // the video mode in which a child program has the terminal

uint16_t dos_error_of(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return files::file_not_found;
        case EACCES:
        case EPERM:
            return files::access_denied;
        default:
            return files::invalid_function;
    }
}

// The host directories of the first PATH entry of an environment block, the one a DOS program
// reads; those no drive holds are left out.
std::vector<std::string> dos_path_directories(files::Files& files,
                                              const std::vector<uint8_t>& environment) {
    std::vector<std::string> directories;
    std::string block(environment.begin(), environment.end());
    for (std::size_t at = 0; at < block.size() && block[at] != '\0';) {
        std::size_t end = block.find('\0', at);
        if (end == std::string::npos) end = block.size();
        std::string entry = block.substr(at, end - at);
        at = end + 1;
        if (entry.compare(0, 5, "PATH=") != 0) continue;
        for (std::size_t from = 5; from <= entry.size();) {
            std::size_t next = entry.find(';', from);
            if (next == std::string::npos) next = entry.size();
            std::string host;
            if (next > from && files.host_path(entry.substr(from, next - from), host)) {
                directories.push_back(host);
            }
            from = next + 1;
        }
        break;
    }
    return directories;
}

// The program's own environment with PATH replaced by the given one (none when it is empty).
std::vector<std::string> child_environment(const std::string& path) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, "PATH=", 5) != 0) entries.emplace_back(*entry);
    }
    if (!path.empty()) entries.push_back("PATH=" + path);
    return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the child with the default handlers of the signals the program ignores while it
// waits, in the given directory. 0 and the process id, or the errno of the failure.
int spawn_child(const std::string& program, std::vector<std::string>& args,
                std::vector<std::string>& environment, const std::string& directory, pid_t& child,
                bool quiet = false) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv = pointers_to(args);
    std::vector<char*> envp = pointers_to(environment);
    int error =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

void wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::string child_search_path(files::Files& files, const std::string& user_path,
                              const std::vector<uint8_t>& environment) {
    std::vector<std::string> directories;
    for (std::size_t from = 0; from <= user_path.size() && !user_path.empty();) {
        std::size_t next = user_path.find(':', from);
        if (next == std::string::npos) next = user_path.size();
        directories.push_back(user_path.substr(from, next - from));
        from = next + 1;
    }
    std::string path = user_path;
    for (const std::string& host : dos_path_directories(files, environment)) {
        if (std::find(directories.begin(), directories.end(), host) != directories.end()) continue;
        directories.push_back(host);
        path += (path.empty() ? "" : ":") + host;
    }
    return path;
}

uint16_t HostExec::load_and_execute(const ExecRequest& request) {
    const char* search_path = std::getenv("PATH");
    std::string dosbox = find_dosbox(search_path != nullptr ? search_path : "");
    Host host{host_shell(), !dosbox.empty()};
    Launch launch = plan_launch(files, request, host);
    if (launch.kind == Launch::Kind::none) return launch.error;

    std::string program = launch.path;
    std::vector<std::string> args{program};
    std::vector<std::string> environment = child_environment(
        child_search_path(files, search_path != nullptr ? search_path : "", request.environment));
    EmulatorRun emulator;
    if (launch.kind == Launch::Kind::host) {
        args.insert(args.end(), launch.args.begin(), launch.args.end());
    } else {
        bool capture = headless();
        if (capture) environment.push_back("SDL_VIDEODRIVER=dummy");
        if (!prepare_emulator_run(files, launch, request.host_directory, capture, emulator)) {
            return files::file_not_found;
        }
        program = dosbox;
        args = {dosbox};
        args.insert(args.end(), emulator.arguments.begin(), emulator.arguments.end());
    }

    // The program hands the terminal over in video mode 2; a child started without that still
    // gets the terminal and not the curses screen.
    const int mode = video.mode;
    if (mode != child_mode) front.mode_changed(child_mode);
    pid_t child = 0;
    // The emulator's own log lines stay off the terminal; the program's output comes back
    // through the output file, or shows in the emulator's window.
    int error = spawn_child(program, args, environment, request.host_directory, child,
                            launch.kind == Launch::Kind::dos);
    if (error == 0) wait_for(child);
    for (char c : captured_output(emulator)) front.console_output(static_cast<uint8_t>(c));
    if (mode != child_mode) front.mode_changed(mode);
    return error == 0 ? 0 : dos_error_of(error);
}

}  // namespace exec
