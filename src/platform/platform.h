#pragma once
// The one platform object: what DOS and the PC provide, realised on the host. main() creates
// it over the real terminal; a test creates its own over a temporary directory and a script.
#include <memory>
#include <string>
#include <vector>

#include "platform/exec/exec.h"
#include "platform/files/files.h"
#include "platform/front.h"
#include "platform/keyboard/keyboard.h"
#include "platform/pc/clock.h"
#include "platform/pc/pc.h"
#include "platform/video/video.h"

namespace platform {

struct Platform {
    pc::Pc pc;
    video::Video video;
    keyboard::Keyboard keyboard;
    files::Files files;
    exec::Exec* exec = nullptr;  // load and execute: the host one, or a test's recorder
    Front* front = nullptr;
    pc::HostClock host_clock;
    pc::Clock* clock = &host_clock;  // the time of day: the host's, or a test's
    std::string editor;  // the user's own editor for Edit without /E; empty when none is named
};

// The seam through which the program reaches the platform.
Platform& current();
void install(Platform* platform);

struct Settings {
    std::vector<std::string> args;    // the command-line arguments after the program name
    std::string drives;               // TRELM_DRIVES
    std::string working_directory;    // host directory the process starts in
    int memory_kb = 0;                // TRELM_MEMORY, 0 for the default
    std::string last_directory_file;  // TRELM_LASTDIR: receives the last directory at Quit
    bool colour = true;               // the terminal shows colours
    std::string editor;               // $VISUAL, else $EDITOR
};

// The host directory the process was started in; empty when it no longer exists.
std::string host_working_directory();

// Prepares a platform for a new process: PC memory, prefix, drives, environment block, the
// video adapter. False with a message for a malformed setting.
bool start(Platform& platform, const Settings& settings, std::string& message);

}  // namespace platform
