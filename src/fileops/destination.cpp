#include "fileops/destination.h"

#include "screen/message_line.h"
#include "windows/paths.h"
#include "windows/records.h"
#include "windows/reload_window.h"
#include "windows/typed_paths.h"

namespace fileops {

namespace {

// "Destination path? " until a typed path resolves for window w's other window, with the
// source's drive in front of one without a drive when a source is given; a host path is first
// read as the DOS path of its drive. False on Esc.
bool ask_destination(int w, std::string& destination, const std::string& source) {
    for (;;) {
        std::string typed;
        if (!screen::input_line("Destination path? ", typed)) return false;
        if (!windows::read_typed_path(typed)) continue;
        if (!source.empty() && (typed.size() < 2 || typed[1] != ':')) {
            typed = source.substr(0, 2) + typed;
        }
        if (windows::resolve_path(typed, windows::other_window(w))) {
            destination = typed;
            return true;
        }
    }
}

}  // namespace

bool choose_destination(int w, std::string& destination, const std::string& question_head,
                        bool same_drive) {
    std::string source = same_drive ? windows::window_path(w) : "";
    int other = windows::other_window(w);
    if (windows::window(other).entries) {
        std::string offered = windows::window_path(other);
        if (screen::ask_yes_no(question_head + " to " + offered + " ? ")) {
            destination = offered;
            return true;
        }
    }
    return ask_destination(w, destination, source);
}

void reread_destination(int w, const std::string& destination) {
    int other = windows::other_window(w);
    std::string shown = windows::window_path(other);
    if (!shown.empty() && shown == destination) windows::reload_window(other);
}

}  // namespace fileops
