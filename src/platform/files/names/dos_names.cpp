#include "platform/files/names/dos_names.h"

#include <cstring>

namespace files {

namespace {

constexpr const char* dos_punctuation = "!#$%&'()-@^_`{}~";

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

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
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    return c != '\0' && std::strchr(dos_punctuation, c) != nullptr;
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
    if (!valid_field(base, wildcards) || !valid_field(ext, wildcards)) return false;
    name.clear();
    for (char c : base.substr(0, 8)) name += upper(c);
    if (!ext.empty()) {
        name += '.';
        for (char c : ext.substr(0, 3)) name += upper(c);
    }
    return true;
}

bool is_plain_short_name(std::string_view host_name, std::string& upper_name) {
    size_t dot = host_name.find('.');
    std::string_view base = host_name.substr(0, dot);
    if (base.empty() || base.size() > 8 || !valid_field(base, false)) return false;
    if (dot != std::string_view::npos) {
        std::string_view ext = host_name.substr(dot + 1);
        if (ext.empty() || ext.size() > 3 || !valid_field(ext, false)) return false;
    }
    upper_name.resize(host_name.size());
    for (size_t i = 0; i < host_name.size(); ++i) upper_name[i] = upper(host_name[i]);
    return true;
}

FcbName fcb_form(std::string_view name) {
    FcbName form;
    form.fill(' ');
    if (name == "." || name == "..") {
        std::memcpy(form.data(), name.data(), name.size());
        return form;
    }
    size_t dot = name.find('.');
    fill_field(name.substr(0, dot), form.data(), 8);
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
    if (name[8] != ' ') {
        text += '.';
        for (int i = 8; i < 11 && name[i] != ' '; ++i) text += name[i];
    }
    return text;
}

}  // namespace files
