/*
 * Holds the child settings with their defaults; an unset editor_command gives empty text instead
 * of being read through.
 */
#include "run/child_settings.h"

namespace run {

int16_t spare_paragraphs = 0;
bool terminal_codes = false;
dos::Near<char> editor_command{};

std::string editor_command_text() {
    if (!editor_command) return std::string();
    return dos::read_text(editor_command.offset, editor_command_capacity);
}

}  // namespace run
