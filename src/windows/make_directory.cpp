/*
 * Turns typed text into a new directory, checking the drive before DOS is asked to create
 * anything.
 */
#include "windows/make_directory.h"

#include <string>

#include "dos/services.h"
#include "screen/message_line.h"
#include "windows/directory_reading.h"
#include "windows/records.h"
#include "windows/reload_window.h"
#include "windows/text_case.h"
#include "windows/typed_paths.h"

namespace windows {

void make_directory() {
    std::string path;
    if (!screen::input_line("Enter path - ", path) || !read_typed_path(path)) return;
    to_upper(path);
    // "B:\NEW" gives 'B'; without a colon, 0 selects the current drive.
    int drive = char_at(path, 1) == ':' ? path[0] : 0;
    std::string scratch;
    // Only the result counts: false means DOS does not know the drive.
    if (!get_current_dir(scratch, drive)) {
        screen::show_message_wait("Invalid Drive ");
        return;
    }
    if (!dos::dos_create_directory(path)) {
        screen::show_message_wait("Directory already exists");
        return;
    }
    // Either window may be showing the parent directory.
    for (int w = 1; w <= 2; ++w) {
        if (window(w).mode == mode_list) reload_window(w);
    }
}

}  // namespace windows
