/*
 * Prepares the text that goes to the emulator and the text that comes back, and starts no process
 * itself. The drives planned elsewhere become mount and cd commands in dosbox_arguments, which
 * adds the line to run, such as one made by program_line. The emulator's location and the presence
 * of a display are read from the environment at each call, so nothing is kept between calls.
 */
#include "platform/exec/dosbox.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/exec/command_search.h"
#include "platform/keyboard/code_page_437.h"

namespace exec {

namespace {

// A label the emulator takes as one word of its mount command.
bool plain_label(const std::string& label) {
    if (label.empty()) return false;
    for (char c : label) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test,
        // so accented letters would be rejected.
        auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '"' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

// A host directory in a mount command, between double quotes; a read-only drive is a CD-ROM
// drive, which the emulator never writes.
std::string mount_command(const EmulatorMount& mount) {
    // The directory goes in unescaped, so it must be one that mountable_by_name accepts. An
    // unsuitable label is merely left out.
    std::string line = std::string("mount ") + mount.letter + " \"" + mount.directory + "\"";
    if (mount.read_only) line += " -t cdrom";
    if (plain_label(mount.label)) line += " -label " + mount.label;
    return line;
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
    // A variable set to nothing counts as unset.
    return setting != nullptr && *setting != '\0' ? setting : "dosbox";
}

std::string find_dosbox(const std::string& search_path) {
    std::string command = dosbox_command();
    // A command holding a slash is a path already and is not looked up in the search path.
    if (command.find('/') != std::string::npos) {
        return access(command.c_str(), X_OK) == 0 ? command : std::string();
    }
    for (std::size_t from = 0; from <= search_path.size();) {
        std::size_t next = search_path.find(':', from);
        if (next == std::string::npos) next = search_path.size();
        std::string directory = search_path.substr(from, next - from);
        from = next + 1;
        // An empty piece, as in "/bin::/usr/bin", is skipped and does not stand for the current
        // directory.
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

std::string program_line(const std::string& name, const std::string& text) {
    // "GO.BAT" with the text "A B" becomes "COMMAND /C GO.BAT A B", while "GO.EXE" alone stays as
    // it is.
    std::string line = dos_extension(name) == ".BAT" ? "COMMAND /C " + name : name;
    return text.empty() ? line : line + " " + text;
}

std::vector<std::string> dosbox_arguments(const std::vector<EmulatorMount>& mounts, char current,
                                          const std::string& line, bool close_after) {
    std::vector<std::string> args;
    auto command = [&](const std::string& text) {
        args.push_back("-c");
        args.push_back(text);
    };
    // The commands run in the order given, so the drives must be mounted before any cd names them.
    // A cd with a drive letter sets that drive's directory without switching to it, hence the
    // separate change of drive afterwards.
    for (const EmulatorMount& mount : mounts) command(mount_command(mount));
    for (const EmulatorMount& mount : mounts) {
        if (!mount.current.empty())
            command(std::string("cd ") + mount.letter + ":\\" + mount.current);
    }
    command(std::string(1, current) + ":");
    command(line);
    if (close_after) command("exit");
    return args;
}

// Dropping the escape byte leaves the rest of its sequence as plain characters: 41 1B 5B 31 6D 42
// 1A 43 comes out as "A[1mB", with the 43 after the end mark lost.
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
