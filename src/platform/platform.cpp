/*
 * Holds a pointer to the platform in use, which it does not own, and prepares a platform in a
 * fixed order. The PC is reset before the files are attached to it, and the drives are configured
 * before the environment block is taken from them. A failed configuration returns before any of
 * the later steps.
 */
#include "platform/platform.h"

#include <unistd.h>

#include <cassert>
#include <cerrno>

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
        // Only a short buffer is retried, doubling from 4096 bytes up to a last try at 2 MiB.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "";  // removed, or unreachable
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool start(Platform& platform, const Settings& settings, std::string& message) {
    pc::reset(platform.pc, settings.memory_kb, settings.args);
    if (!platform.files.configure(settings.drives, settings.working_directory, message))
        return false;
    platform.files.attach(&platform.pc);
    platform.files.name_last_directory_file(settings.last_directory_file);
    // A critical error answered "abort" ends the process, as DOS ends it.
    platform.files.set_abort_hook([] { current().front->terminate(); });
    platform.pc.environment = platform.files.environment_block();
    platform.video = video::Video{};
    platform.video.colour_adapter = settings.colour;
    platform.keyboard = keyboard::Keyboard{};
    platform.editor = settings.editor;
    return true;
}

}  // namespace platform
