// trelm: a two-window file manager for an 80x25 text screen.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/exec/host_editor.h"
#include "platform/exec/host_exec.h"
#include "platform/host/command_line.h"
#include "platform/pc/pc.h"
#include "platform/platform.h"
#include "platform/terminal/terminal.h"
#include "startup/entry.h"
#include "startup/usage.h"

namespace {

std::string environment_text(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs the program over the real terminal and gives its exit status; the terminal is restored
// when this returns. Nothing is drawn unless the terminal can show the screen and deliver its
// keys.
int run_on_terminal(platform::Platform& machine, const host::CommandLine& line) {
    terminal::TerminalFront front(machine.video);
    if (!front.refusal().empty()) {
        std::fprintf(stderr, "trelm: %s\n", front.refusal().c_str());
        return 1;
    }

    platform::Settings settings;
    settings.args = line.tail;
    settings.drives = environment_text("TRELM_DRIVES");
    settings.working_directory =
        line.start_directory.empty() ? platform::host_working_directory() : line.start_directory;
    settings.last_directory_file = environment_text("TRELM_LASTDIR");
    settings.memory_kb = pc::memory_setting(std::getenv("TRELM_MEMORY"));
    if (settings.memory_kb < 0) {
        std::fprintf(stderr, "trelm: TRELM_MEMORY must be a number of KB from 1 to 640\n");
        return 2;
    }
    settings.colour = front.has_colours();
    settings.editor = exec::user_editor();
    std::string message;
    if (!platform::start(machine, settings, message)) {
        std::fprintf(stderr, "trelm: %s\n", message.c_str());
        return 2;
    }

    exec::HostExec host_exec(machine.files, machine.video, front);
    machine.front = &front;
    machine.exec = &host_exec;
    platform::install(&machine);
    startup::process_entry();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The host options come first: they work whatever the terminal and the settings are.
    host::CommandLine line =
        host::read_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.request) {
        case host::Request::help:
            std::fputs(startup::usage_text, stdout);
            return 0;
        case host::Request::version:
            std::fputs(startup::version_text, stdout);
            return 0;
        case host::Request::refuse:
            std::fprintf(stderr, "trelm: %s\n", line.problem.c_str());
            if (line.suggest_help) std::fputs("Try 'trelm --help' for more information.\n", stderr);
            return 2;
        case host::Request::run:
            break;
    }

    platform::Platform machine;
    if (int status = run_on_terminal(machine, line); status != 0) return status;
    std::string problem = machine.files.last_directory_problem();
    if (!problem.empty())
        std::fprintf(stderr, "trelm: cannot leave the last directory: %s\n", problem.c_str());
    return 0;
}
