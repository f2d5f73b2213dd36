#include "fileops/destination.h"

#include "screen/message_line.h"
#include "windows/paths.h"
#include "windows/records.h"
#include "windows/reload_window.h"
#include "windows/typed_paths.h"

namespace fileops {

namespace {

int other_window() {
    return 3 - windows::current_window;
}

// "Destination path? " until a typed path resolves, with the source's drive in front of one
// without a drive when a source is given; a host path is first read as the DOS path of its
// drive. False on Esc.
bool ask_destination(std::string& destination, const std::string& source) {
    for (;;) {
        std::string typed;
        if (!screen::input_line("Destination path? ", typed)) return false;
        if (!windows::read_typed_path(typed)) continue;
        if (!source.empty() && (typed.size() < 2 || typed[1] != ':')) {
            typed = source.substr(0, 2) + typed;
        }
        if (windows::resolve_path(typed, other_window())) {
            destination = typed;
            return true;
        }
    }
}

}  // namespace

bool choose_destination(std::string& destination, const std::string& question_head,
                        bool same_drive) {
    std::string source = same_drive ? windows::window_path(windows::current_window) : "";
    if (windows::window(other_window()).entries) {
        std::string offered = windows::window_path(other_window());
        if (screen::ask_yes_no(question_head + " to " + offered + " ? ")) {
            destination = offered;
            return true;
        }
    }
    return ask_destination(destination, source);
}

void reread_destination(const std::string& destination) {
    int source = windows::current_window;
    std::string shown = windows::window_path(other_window());
    if (!shown.empty() && shown == destination) windows::reload_window(other_window());
    windows::current_window = source;
}

}  // namespace fileops
