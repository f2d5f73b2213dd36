/*
 * Folds ASCII letters and reads characters with a bounds check, byte by byte and without the
 * locale.
 */
#include "windows/text_case.h"

namespace windows {

void to_upper(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

char char_at(const std::string& text, std::size_t i) {
    return i < text.size() ? text[i] : '\0';
}

}  // namespace windows
