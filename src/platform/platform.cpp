#include "platform/platform.h"

#include <unistd.h>

#include <cassert>

namespace platform {

namespace {
Platform* installed = nullptr;
}

Platform& current() {
    assert(installed != nullptr);
    return *installed;
}

void install(Platform* platform) {
    installed = platform;
}

std::string host_working_directory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool start(Platform& platform, const Settings& settings, std::string& message) {
    pc::reset(platform.machine, settings.memory_kb, settings.args);
    if (!platform.disk.configure(settings.drives, settings.working_directory, message))
        return false;
    platform.disk.attach(&platform.machine);
    platform.disk.name_last_directory_file(settings.last_directory_file);
    // A critical error answered "abort" ends the process, as DOS ends it.
    platform.disk.set_abort_hook([] { current().front->terminate(); });
    platform.machine.environment = platform.disk.environment_block();
    platform.screen = video::Video{};
    platform.screen.colour_adapter = settings.colour;
    platform.keys = keyboard::Keyboard{};
    return true;
}

}  // namespace platform
