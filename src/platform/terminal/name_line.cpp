#include "platform/terminal/name_line.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/keyboard/code_page_437.h"

namespace terminal {

namespace {

// One character as the terminal shows it.
struct Shown {
    std::string bytes;
    int width = 1;
};

const Shown unshowable{"?", 1};

// Characters that reorder or hide the text around them.
bool changes_direction(char32_t code) {
    return (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

// The code point of a UTF-8 sequence at text[at], and its length; 0 for a malformed sequence.
size_t decode_utf8(std::string_view text, size_t at, char32_t& code) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > text.size()) return 0;
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

Shown shown_code(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || changes_direction(code)) {
        return unshowable;
    }
    int width = wcwidth(static_cast<wchar_t>(code));
    if (width < 0) return unshowable;
    Shown shown{"", width};
    keyboard::append_code_point(shown.bytes, code);
    return shown;
}

std::vector<Shown> shown_characters(std::string_view text, bool utf8) {
    std::vector<Shown> characters;
    for (size_t at = 0; at < text.size();) {
        if (!utf8) {
            unsigned char byte = static_cast<unsigned char>(text[at++]);
            bool plain = byte >= 0x20 && byte < 0x7F;
            characters.push_back(plain ? Shown{std::string(1, static_cast<char>(byte)), 1}
                                       : unshowable);
            continue;
        }
        char32_t code = 0;
        size_t length = decode_utf8(text, at, code);
        characters.push_back(length == 0 ? unshowable : shown_code(code));
        at += length == 0 ? 1 : length;
    }
    // A mark that combines with the character before it has none at the start.
    if (!characters.empty() && characters.front().width == 0) characters.front() = unshowable;
    return characters;
}

int width_of(const std::vector<Shown>& characters) {
    int width = 0;
    for (const Shown& c : characters) width += c.width;
    return width;
}

NameLine joined(const std::vector<Shown>& characters) {
    NameLine line;
    for (const Shown& c : characters) {
        line.text += c.bytes;
        line.width += c.width;
    }
    return line;
}

// The columns of the extension, the last dot included; 0 without one.
int extension_width(const std::vector<Shown>& characters) {
    int width = 0;
    for (size_t i = characters.size(); i > 0; --i) {
        width += characters[i - 1].width;
        if (characters[i - 1].bytes == ".") return width;
    }
    return 0;
}

// The start and the end of a name too wide for the line, an ellipsis between them: the end
// keeps a third of the width, and the whole extension where it takes no more than half, so
// the extension and the numbers before it stay in sight.
NameLine cut_in_the_middle(const std::vector<Shown>& characters, int width, bool utf8) {
    Shown ellipsis = utf8 ? Shown{"\u2026", 1} : Shown{"...", 3};
    int room = width - ellipsis.width;
    if (room <= 0) return NameLine{};
    int end_room = room / 3;
    if (int extension = extension_width(characters); extension <= room / 2) {
        end_room = std::max(end_room, extension);
    }
    size_t end = characters.size();
    int end_width = 0;
    while (end > 0 && end_width + characters[end - 1].width <= end_room) {
        end_width += characters[--end].width;
    }
    // Marks that combine with the character before them stay with it.
    while (end < characters.size() && characters[end].width == 0) ++end;
    NameLine line;
    size_t start = 0;
    while (start < end && line.width + characters[start].width <= room - end_width) {
        line.text += characters[start].bytes;
        line.width += characters[start++].width;
    }
    line.text += ellipsis.bytes;
    line.width += ellipsis.width;
    for (size_t i = end; i < characters.size(); ++i) {
        line.text += characters[i].bytes;
        line.width += characters[i].width;
    }
    return line;
}

}  // namespace

NameLine name_line(std::string_view host_path, int width, bool utf8) {
    std::vector<Shown> whole = shown_characters(host_path, utf8);
    if (width_of(whole) <= width) return joined(whole);
    size_t slash = host_path.find_last_of('/');
    std::string_view name =
        slash == std::string_view::npos ? host_path : host_path.substr(slash + 1);
    std::vector<Shown> last = shown_characters(name, utf8);
    if (width_of(last) <= width) return joined(last);
    return cut_in_the_middle(last, width, utf8);
}

}  // namespace terminal
