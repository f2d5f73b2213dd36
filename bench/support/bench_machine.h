#pragma once
// What the benchmarks that drive the program's own code share: a machine over one drive, the
// program's heap as start-up leaves it, a clock, files of known bytes and host commands.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/front.h"
#include "platform/platform.h"

namespace bench {

// Nothing is shown and no key is asked for; a key asked for means the work failed, and the
// benchmark ends after saying so with its complaint.
class QuietFront : public platform::Front {
  public:
    explicit QuietFront(const char* complaint) : complaint_(complaint) {}
    keyboard::PcKey wait_key() override;
    void console_output(uint8_t) override {}
    void mode_changed(int) override {}
    void terminate() override;

  private:
    const char* complaint_;
};

// Starts the machine with C: on root and root as its working directory, the front given, and
// installs it; false after printing why when it cannot start.
bool start_machine(platform::Platform& machine, platform::Front& front,
                   const std::filesystem::path& root);

// The program's heap as start-up leaves it with 640 KB, and the screen and its windows defined.
void start_program_heap();

double seconds_since(std::chrono::steady_clock::time_point start);

// Writes size bytes of a pattern that the seed varies.
void write_file(const std::filesystem::path& path, std::size_t size, unsigned seed);

// Runs a host command found on the PATH; its exit status, or -1 when it did not run or end.
int run_command(const std::vector<std::string>& arguments);

}  // namespace bench
