#pragma once
// One run of a DOS program in the emulator as the host prepares it: the emulator's arguments;
// links of plain names in a private directory for the directories the emulator cannot take by
// name, so a double quote in one can neither break a mount command nor make it mount another
// directory; and, when no window shows the emulator, a private directory on a free letter that
// catches what the program writes to its console (console_capture.h). Everything made for the
// run is removed when it ends.
#include <string>
#include <vector>

#include "platform/exec/launch_plan.h"

namespace files {
class Files;
}

namespace exec {

struct EmulatorRun {
    EmulatorRun() = default;
    EmulatorRun(const EmulatorRun&) = delete;
    EmulatorRun& operator=(const EmulatorRun&) = delete;
    ~EmulatorRun();

    std::vector<std::string> arguments;  // the emulator's, after its own name
    std::string private_directory;       // holds the links and the capture; empty for none
    std::vector<std::string> links;      // links made in it
    std::string capture_directory;       // where the console is caught; empty without capture
};

// Prepares the run of a DOS program launch from the window's host directory, catching the
// console when capture is set. False when it cannot be prepared: nothing is then to run.
bool prepare_emulator_run(files::Files& files, const Launch& launch,
                          const std::string& window_directory, bool capture, EmulatorRun& run);

// What the program wrote to its console, as the terminal may show it; empty without capture.
std::string captured_output(const EmulatorRun& run);

}  // namespace exec
