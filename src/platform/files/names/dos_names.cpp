/*
 * Carries names between UTF-8 host spelling and code page 437 bytes, and between dotted text and
 * the padded form used for matching. Host text is decoded one character at a time and then passes
 * the same character test and case table as DOS text. Wildcards get through the component check
 * only on request, and fcb_form expands stars so that fcb_match has to know question marks alone.
 * The functions share constant tables and keep no state between calls.
 */
#include "platform/files/names/dos_names.h"

#include <array>
#include <cstring>
#include <optional>

#include "platform/keyboard/code_page_437.h"

namespace files {

namespace {

// The dot, the wildcards and the blank are absent, so callers must deal with dots and wildcards
// before asking is_dos_name_char.
constexpr const char* dos_punctuation = "!#$%&'()-@^_`{}~";

// Rows are searched by either column, so a byte must stand at most once in each for the two case
// functions to undo each other.
struct CasePair {
    unsigned char lower;
    unsigned char upper;
};

// The letters above 7Fh whose capitals the code page also holds.
constexpr std::array<CasePair, 10> code_page_cases = {{
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
    {0xE5, 0xE4},  // σ Σ
    {0xED, 0xE8},  // φ Φ
}};

// A plain char may be signed, so it goes through unsigned char to compare properly with values
// from 80h up.
char upper(char c) {
    return static_cast<char>(dos_upper(static_cast<unsigned char>(c)));
}

// The code point of the UTF-8 sequence of length bytes at the start of text, 0 for an overlong
// form; the continuation bytes are known to be such.
char32_t code_point(std::string_view text, size_t length) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    // The shift leaves the lead byte's payload: five bits for length 2, four for 3, three for 4.
    // For C3 BC, C3h gives 3, and 3 << 6 | 3Ch is FCh, the letter ü.
    char32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    // Indexed by length, the smallest code that needs so many bytes. E0 81 81 decodes to 41h,
    // below 800h, and so is refused as overlong.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return code < least[length] ? 0 : code;
}

// Length of the UTF-8 sequence at the start of text, 0 when it is not a valid one.
size_t utf8_length(std::string_view text) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // Leads from F5h up were given length 3 above and are turned away here. The size test keeps
    // the loop inside text.
    if (length == 0 || lead >= 0xF5 || text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// An empty field passes, which is how a trailing dot is accepted; dos_component refuses an empty
// base itself.
bool valid_field(std::string_view field, bool wildcards) {
    for (char c : field) {
        if (wildcards && (c == '?' || c == '*')) continue;
        if (!is_dos_name_char(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void fill_field(std::string_view text, char* field, size_t width) {
    size_t i = 0;
    for (; i < text.size() && i < width; ++i) {
        if (text[i] == '*') {
            for (; i < width; ++i) field[i] = '?';
            return;
        }
        field[i] = upper(text[i]);
    }
    for (; i < width; ++i) field[i] = ' ';
}

}  // namespace

bool is_dos_name_char(unsigned char c) {
    if (c >= 0x80) return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    // strchr also finds the terminating NUL, so without the first test a zero byte,
    // code_page_char's mark for no character, would pass as punctuation.
    return c != '\0' && std::strchr(dos_punctuation, c) != nullptr;
}

unsigned char dos_upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c < 0x80) return c;
    for (const CasePair& pair : code_page_cases) {
        if (pair.lower == c) return pair.upper;
    }
    return c;
}

unsigned char dos_lower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
    if (c < 0x80) return c;
    for (const CasePair& pair : code_page_cases) {
        if (pair.upper == c) return pair.lower;
    }
    return c;
}

unsigned char code_page_char(std::string_view text, size_t& length) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    // Set before any return, so a caller stepping by length moves on even over a stray byte.
    length = 1;
    if (lead < 0x80) return lead;
    size_t sequence = utf8_length(text);
    if (sequence == 0) return 0;
    length = sequence;
    char32_t code = code_point(text, sequence);
    // Zero can only mean an overlong form here, since a real NUL has already returned as ASCII.
    std::optional<uint8_t> byte = code == 0 ? std::nullopt : keyboard::byte_of(code);
    return byte ? *byte : 0;
}

std::string host_spelling(std::string_view dos_name) {
    std::string host;
    for (char c : dos_name) keyboard::append_utf8(host, static_cast<uint8_t>(c));
    return host;
}

bool is_spelled(std::string_view host_name, std::string_view dos_name) {
    std::string glyph;
    size_t at = 0;
    for (char c : dos_name) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            if (at >= host_name.size() || host_name[at] != c) return false;
            ++at;
            continue;
        }
        glyph.clear();
        keyboard::append_utf8(glyph, byte);
        // Everything before at has matched, so at never passes the end and substr cannot throw; a
        // tail too short compares unequal.
        if (host_name.substr(at, glyph.size()) != glyph) return false;
        at += glyph.size();
    }
    return at == host_name.size();
}

bool has_wildcards(std::string_view text) {
    return text.find_first_of("?*") != std::string_view::npos;
}

bool dos_component(std::string_view text, bool wildcards, std::string& name) {
    size_t dot = text.find('.');
    std::string_view base = text.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    if (base.empty() || ext.find('.') != std::string_view::npos) return false;
    // The whole fields are checked before the cut, so a bad ninth character still refuses the
    // component, and name is untouched on failure. LONGFILENAME.HTML passes and becomes
    // LONGFILE.HTM.
    if (!valid_field(base, wildcards) || !valid_field(ext, wildcards)) return false;
    name.clear();
    for (char c : base.substr(0, 8)) name += upper(c);
    if (!ext.empty()) {
        name += '.';
        for (char c : ext.substr(0, 3)) name += upper(c);
    }
    return true;
}

// One pass that stops at the first character that cannot be in a plain name: most host names
// are longer than 8.3 and leave within a few bytes.
bool is_plain_short_name(std::string_view host_name, std::string& upper_name) {
    // Filled as the pass goes, so after a false result it holds just the part read so far.
    upper_name.clear();
    size_t base = 0;
    size_t ext = 0;
    bool dotted = false;
    for (size_t at = 0; at < host_name.size();) {
        size_t length = 1;
        unsigned char c = static_cast<unsigned char>(host_name[at]);
        // A glyph of several bytes counts as one character towards the 8 and 3.
        if (c >= 0x80) c = code_page_char(host_name.substr(at), length);
        at += length;
        if (c == '.') {
            if (dotted || base == 0) return false;
            dotted = true;
        } else if (!is_dos_name_char(c) || (dotted ? ++ext > 3 : ++base > 8)) {
            return false;
        }
        upper_name += static_cast<char>(dos_upper(c));
    }
    // A trailing dot is refused here although dos_component takes it.
    return base > 0 && (!dotted || ext > 0);
}

FcbName fcb_form(std::string_view name) {
    FcbName form;
    form.fill(' ');
    // Must come before the split, which would turn "." into blanks and put the second dot of ".."
    // into the extension.
    if (name == "." || name == "..") {
        std::memcpy(form.data(), name.data(), name.size());
        return form;
    }
    size_t dot = name.find('.');
    fill_field(name.substr(0, dot), form.data(), 8);
    // Without a dot the extension is blank, so "*" alone matches just names without one, while
    // "*.*" gives eleven question marks.
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    fill_field(ext, form.data() + 8, 3);
    return form;
}

bool fcb_match(const FcbName& pattern, const FcbName& name) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

std::string dotted_name(const FcbName& name) {
    std::string text;
    for (int i = 0; i < 8 && name[i] != ' '; ++i) text += name[i];
    // A blank first extension character means no dot is written, which also brings "." and ".."
    // back unchanged.
    if (name[8] != ' ') {
        text += '.';
        for (int i = 8; i < 11 && name[i] != ' '; ++i) text += name[i];
    }
    return text;
}

}  // namespace files
