#pragma once
// The real load and execute: the program file runs as a host process in the host directory of
// the DOS current directory, with the terminal handed to it, and is waited for.
#include "platform/exec/exec.h"
#include "platform/front.h"
#include "platform/video/video.h"

namespace files {
class Files;
}

namespace exec {

class HostExec : public Exec {
  public:
    HostExec(files::Files& drives, video::Video& screen, platform::Front& terminal)
        : files(drives), video(screen), front(terminal) {}
    uint16_t load_and_execute(const ExecRequest& request) override;

  private:
    files::Files& files;
    video::Video& video;
    platform::Front& front;
};

// The PATH of a host child: the user's own search path, then the host directories of the first
// PATH entry of the environment block that it lacks (those no drive holds are left out).
std::string child_search_path(files::Files& files, const std::string& user_path,
                              const std::vector<uint8_t>& environment);

}  // namespace exec
