#include "platform/exec/launch_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/exec/host_exec.h"
#include "platform/files/files.h"

namespace exec {

namespace {

constexpr const char* fallback_shell = "/bin/sh";
constexpr const char* dos_extensions[] = {".COM", ".EXE", ".BAT"};

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool is_regular_file(const std::string& host) {
    struct stat status {};
    return stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool exists(const std::string& host) {
    struct stat status {};
    return lstat(host.c_str(), &status) == 0;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The DOS extension of a name (".BAT"), upper case, or empty.
std::string dos_extension(const std::string& name) {
    std::size_t slash = name.find_last_of("\\/:");
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return upper(name.substr(dot));
}

bool is_dos_program(const std::string& name) {
    std::string ext = dos_extension(name);
    for (const char* known : dos_extensions) {
        if (ext == known) return true;
    }
    return false;
}

// True for a name of up to eight characters and an extension of up to three, letters, digits
// and the other characters DOS allows.
bool is_short_name(const std::string& name) {
    auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
    };
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    for (char c : base + ext) {
        if (!allowed(c)) return false;
    }
    return dot == std::string::npos || !ext.empty();
}

// The last component of a DOS path.
std::string dos_base_name(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The host file a DOS name leads to, when it is a regular file.
bool find_file(files::Files& files, const std::string& dos, std::string& host) {
    return files.host_path(dos, host) && is_regular_file(host);
}

// The first word of a command line resolved as DOS resolves it: a path as given, or the current
// directory and then each directory of the PATH entry; in each place the name as typed, then
// with .COM, .EXE and .BAT.
bool resolve_command(files::Files& files, const ExecRequest& request, const std::string& word,
                     std::string& dos, std::string& host) {
    std::vector<std::string> places;
    if (word.find_first_of("\\/:") != std::string::npos) {
        places.push_back("");
    } else {
        places.push_back(request.directory);
        std::string block(request.environment.begin(), request.environment.end());
        for (std::size_t at = 0; at < block.size() && block[at] != '\0';) {
            std::size_t end = block.find('\0', at);
            if (end == std::string::npos) end = block.size();
            std::string entry = block.substr(at, end - at);
            at = end + 1;
            if (upper(entry.substr(0, 5)) != "PATH=") continue;
            for (std::size_t from = 5; from <= entry.size();) {
                std::size_t next = entry.find(';', from);
                if (next == std::string::npos) next = entry.size();
                if (next > from) places.push_back(entry.substr(from, next - from));
                from = next + 1;
            }
            break;
        }
    }
    for (const std::string& place : places) {
        std::string base = place;
        if (!base.empty() && base.back() != '\\') base += '\\';
        std::vector<std::string> names{base + word};
        if (dos_extension(word).empty()) {
            for (const char* ext : dos_extensions) names.push_back(base + word + ext);
        }
        for (const std::string& name : names) {
            if (find_file(files, name, host)) {
                dos = name;
                return true;
            }
        }
    }
    return false;
}

// The name the host shell knows a command by when it was given in upper case (the /E text
// always is): "VI" is vi when the host's search path has vi but no VI.
bool lower_case_command(const std::string& word, std::string& name) {
    if (word.find_first_of("\\/:'\"") != std::string::npos) return false;
    std::string lower = word;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower == word) return false;
    const char* search_path = std::getenv("PATH");
    std::string path = search_path != nullptr ? search_path : "";
    auto on_path = [&](const std::string& command) {
        for (std::size_t from = 0; from <= path.size();) {
            std::size_t next = path.find(':', from);
            if (next == std::string::npos) next = path.size();
            std::string directory = path.substr(from, next - from);
            from = next + 1;
            if (directory.empty() || directory[0] != '/') continue;
            std::string candidate = directory + "/" + command;
            if (is_regular_file(candidate) && access(candidate.c_str(), X_OK) == 0) return true;
        }
        return false;
    };
    if (on_path(word) || !on_path(lower)) return false;
    name = lower;
    return true;
}

// The launch of a program file found on the disk with its command-line words.
Launch program_launch(files::Files& files, const std::string& dos, const std::string& host,
                      const std::vector<std::string>& words, const Host& machine) {
    Launch launch;
    launch.path = host;
    if (is_dos_program(dos) && machine.dosbox) {
        launch.kind = Launch::Kind::dos;
        // The emulator names host files its own way: a host name that is already a DOS name
        // is the one to give it.
        std::string host_name = host.substr(host.rfind('/') + 1);
        launch.dos_name = upper(is_short_name(host_name) ? host_name : dos_base_name(dos));
        for (const std::string& word : words) {
            launch.dos_text += (launch.dos_text.empty() ? "" : " ") + word;
        }
        return launch;
    }
    if (access(host.c_str(), X_OK) != 0) {
        launch.error = files::access_denied;
        return launch;
    }
    launch.kind = Launch::Kind::host;
    for (const std::string& word : words) {
        bool named = false;
        launch.args.push_back(host_word(files, word, named));
    }
    return launch;
}

std::string single_quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// The bridge: an empty tail is the interactive shell; "/C text" runs the command the first word
// names, or gives the text to the host shell when it names nothing.
Launch interpreter_launch(files::Files& files, const ExecRequest& request, const Host& host) {
    std::string text = request.command_tail;
    std::size_t start = text.find_first_not_of(" \t");
    text = start == std::string::npos ? std::string() : text.substr(start);
    if (text.size() >= 2 && text[0] == '/' && (text[1] == 'C' || text[1] == 'c')) {
        text = text.substr(2);
    }
    std::vector<std::string> words = tail_words(text);
    Launch launch;
    launch.path = host.shell;
    launch.kind = Launch::Kind::host;
    if (words.empty()) return launch;

    std::string dos;
    std::string program;
    if (resolve_command(files, request, words[0], dos, program)) {
        return program_launch(files, dos, program,
                              std::vector<std::string>(words.begin() + 1, words.end()), host);
    }
    std::string command_name;
    if (lower_case_command(words[0], command_name)) {
        std::size_t rest = text.find(words[0]) + words[0].size();
        launch.args = {"-c", single_quoted(command_name) + shell_text(files, text.substr(rest))};
        return launch;
    }
    launch.args = {"-c", shell_text(files, text)};
    return launch;
}

}  // namespace

std::string host_shell() {
    const char* shell = std::getenv("SHELL");
    if (shell != nullptr && *shell == '/' && access(shell, X_OK) == 0) return shell;
    return fallback_shell;
}

bool is_interpreter(files::Files& files, const std::string& program, const std::string& shell) {
    // COMSPEC holds the shell's host path as $SHELL gives it when no drive holds the shell.
    const char* named = std::getenv("SHELL");
    if (program == shell || program == fallback_shell || (named != nullptr && program == named)) {
        return true;
    }
    std::string host;
    if (!files.host_path(program, host)) return false;
    return same_file(host, shell) || same_file(host, fallback_shell);
}

std::string host_word(files::Files& files, const std::string& word, bool& named_entry) {
    named_entry = false;
    if (word.empty() || word[0] == '/' || word[0] == '-') return word;
    std::string host;
    if (!files.host_path(word, host) || !exists(host)) return word;
    named_entry = true;
    return host;
}

std::string shell_text(files::Files& files, const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(" \t", at);
        if (end == at) {
            out += text[at++];
            continue;
        }
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        bool named = false;
        std::string host = host_word(files, word, named);
        out += named ? single_quoted(host) : word;
        at = end;
    }
    return out;
}

Launch plan_launch(files::Files& files, const ExecRequest& request, const Host& host) {
    if (is_interpreter(files, request.program, host.shell)) {
        return interpreter_launch(files, request, host);
    }
    std::string program;
    if (!files.host_path(request.program, program) || !exists(program)) {
        Launch missing;
        missing.error = files::file_not_found;
        return missing;
    }
    if (!is_regular_file(program)) {
        Launch refused;
        refused.error = files::access_denied;
        return refused;
    }
    return program_launch(files, request.program, program, tail_words(request.command_tail), host);
}

}  // namespace exec
