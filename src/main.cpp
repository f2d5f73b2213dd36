// trelm: a two-window file manager for an 80x25 text screen.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/platform.h"
#include "platform/terminal/terminal.h"
#include "startup/entry.h"

namespace {

std::string environment_text(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    platform::Settings settings;
    for (int i = 1; i < argc; ++i) settings.args.emplace_back(argv[i]);
    settings.drives = environment_text("TRELM_DRIVES");
    settings.working_directory = platform::host_working_directory();
    settings.memory_kb = pc::memory_setting(std::getenv("TRELM_MEMORY"));
    if (settings.memory_kb < 0) {
        std::fprintf(stderr, "trelm: TRELM_MEMORY must be a number of KB from 1 to 640\n");
        return 2;
    }
    settings.colour = terminal::terminal_has_colours();

    platform::Platform machine;
    std::string message;
    if (!platform::start(machine, settings, message)) {
        std::fprintf(stderr, "trelm: %s\n", message.c_str());
        return 2;
    }
    terminal::TerminalFront front(machine.screen);
    machine.front = &front;
    platform::install(&machine);
    startup::process_entry();
    return 0;
}
