#include "run/edit_command.h"

#include "dos/services.h"
#include "run/child_settings.h"
#include "run/shell_command.h"
#include "screen/message_line.h"

namespace run {

namespace {
constexpr int16_t editor_memory_paragraphs = 1280;  // more than 20 KB to start the editor
}  // namespace

// The editor named by /E, else the one the user names on the host, on window w's current entry.
void edit_command(int w) {
    std::string editor = editor_command_text();
    bool configured = !editor.empty() || dos::host_editor_named();
    if (spare_paragraphs > editor_memory_paragraphs && configured) {
        shell_command(w, editor);
    } else if (!configured) {
        screen::show_message_wait("Editor not configured -");
        screen::show_message_wait("To configure enter TRELM402 /E'editor's path'-");
    } else {
        screen::show_message_wait("Insufficient memory to use editor");
    }
}

}  // namespace run
