#include "startup/options.h"

#include "dos/segment.h"
#include "screen/screen.h"

namespace startup {

bool return_to_start_dir = false;

namespace {

// Position of the first "/" followed by the letter in either case, or npos.
std::size_t find_option(const std::string& text, char letter) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        char next = text[i + 1];
        if (text[i] == '/' && (next == letter || next == letter + ('a' - 'A'))) return i;
    }
    return std::string::npos;
}

std::string tail_text() {
    const uint8_t* tail = dos::segment_at(dos::command_tail_copy_offset);
    int n = std::min<int>(tail[0], 126);
    std::string text(reinterpret_cast<const char*>(tail + 1), n);
    // The carriage return behind the text ends it.
    std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

}  // namespace

void read_options() {
    std::string text = tail_text();
    std::string editor;
    if (find_option(text, 'M') != std::string::npos) screen::colour_display = false;
    if (find_option(text, 'R') != std::string::npos) return_to_start_dir = true;
    if (find_option(text, 'H') != std::string::npos) run::terminal_codes = true;
    std::size_t e = find_option(text, 'E');
    // A text longer than the buffer is cut so that its closing blank still fits.
    if (e != std::string::npos) editor = text.substr(e + 2, run::editor_command_capacity - 2) + " ";
    for (char& c : editor) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (run::editor_command)
        dos::write_text(run::editor_command.offset, run::editor_command_capacity, editor);
}

}  // namespace startup
