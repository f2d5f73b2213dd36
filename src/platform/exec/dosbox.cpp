#include "platform/exec/dosbox.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "platform/keyboard/code_page_437.h"

namespace exec {

namespace {

constexpr const char* output_name = "D:\\OUTPUT.TXT";

std::string dirname_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A host directory in a mount command; the emulator takes it between double quotes.
std::string mount(char letter, const std::string& directory) {
    return std::string("mount ") + letter + " \"" + directory + "\"";
}

bool is_batch_file(const std::string& dos_name) {
    std::size_t dot = dos_name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = dos_name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == "BAT";
}

}  // namespace

bool mountable_by_name(const std::string& directory) {
    for (char c : directory) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string dosbox_command() {
    const char* setting = std::getenv("TRELM_DOSBOX");
    return setting != nullptr && *setting != '\0' ? setting : "dosbox";
}

std::string find_dosbox(const std::string& search_path) {
    std::string command = dosbox_command();
    if (command.find('/') != std::string::npos) {
        return access(command.c_str(), X_OK) == 0 ? command : std::string();
    }
    for (std::size_t from = 0; from <= search_path.size();) {
        std::size_t next = search_path.find(':', from);
        if (next == std::string::npos) next = search_path.size();
        std::string directory = search_path.substr(from, next - from);
        from = next + 1;
        if (directory.empty()) continue;
        std::string candidate = directory + "/" + command;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::string();
}

bool headless() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0');
}

std::vector<std::string> dosbox_arguments(
    const std::string& program, const std::string& dos_name, const std::string& text,
    const std::string& directory, const std::string& output_directory,
    const std::function<std::string(const std::string&)>& mount_path) {
    std::vector<std::string> args;
    auto command = [&](const std::string& line) {
        args.push_back("-c");
        args.push_back(line);
    };
    command(mount('C', mount_path(directory)));
    std::string program_directory = dirname_of(program);
    std::string name = dos_name;
    if (program_directory != directory) {
        command(mount('E', mount_path(program_directory)));
        name = "E:\\" + dos_name;
    }
    command("C:");
    // A batch file runs in an interpreter of its own: started directly it would take the
    // emulator's start-up commands with it, so the emulator would never close, and its output
    // would not reach the terminal.
    std::string line =
        (is_batch_file(dos_name) ? "COMMAND /C " : "") + name + (text.empty() ? "" : " " + text);
    if (!output_directory.empty()) {
        command(mount('D', mount_path(output_directory)));
        command(line + " > " + output_name);
        command("exit");
    } else {
        command(line);
    }
    return args;
}

std::string terminal_text(const std::string& dos_output) {
    std::string out;
    for (char c : dos_output) {
        uint8_t byte = static_cast<uint8_t>(c);
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            out += c;
        } else if (byte == 0x1A) {
            break;  // the end-of-file mark
        } else if (byte >= 0x20 && byte != 0x7F) {
            keyboard::append_utf8(out, byte);
        }
    }
    return out;
}

}  // namespace exec
