#include "windows/typed_paths.h"

#include <string_view>

#include "dos/services.h"
#include "screen/message_line.h"

namespace windows {

namespace {

constexpr std::string_view no_drive = "No drive holds ";
constexpr std::size_t message_columns = 79;  // the message line from its column 1

// The host path as the message shows it: its end, when the whole would push the press-any-key
// text off the line.
std::string shown_path(const std::string& path) {
    std::size_t room =
        message_columns - no_drive.size() - std::string_view(screen::press_any_key).size();
    if (path.size() <= room) return path;
    return "..." + path.substr(path.size() - (room - 3));
}

}  // namespace

bool read_typed_path(std::string& typed) {
    std::string dos_path;
    switch (dos::host_typed_path(typed, dos_path)) {
        case dos::TypedPath::dos:
            return true;
        case dos::TypedPath::host_on_drive:
            typed = dos_path;
            return true;
        case dos::TypedPath::host_on_no_drive:
            screen::show_message_wait(std::string(no_drive) + shown_path(typed));
            return false;
        case dos::TypedPath::host_too_deep:
            screen::show_message_wait("Invalid path");
            return false;
    }
    return false;
}

}  // namespace windows
