#include "platform/exec/launch_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/exec/any_case_path.h"
#include "platform/exec/command_search.h"
#include "platform/exec/command_words.h"
#include "platform/exec/host_editor.h"
#include "platform/exec/host_files.h"
#include "platform/files/files.h"

namespace exec {

namespace {

constexpr const char* fallback_shell = "/bin/sh";

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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
            if (is_executable_file(directory + "/" + command)) return true;
        }
        return false;
    };
    if (on_path(word) || !on_path(lower)) return false;
    name = lower;
    return true;
}

Launch refusal(uint16_t error) {
    Launch refused;
    refused.error = error;
    return refused;
}

// The launch of a program file found on the disk with its command-line words.
Launch program_launch(files::Files& files, const std::string& dos, const std::string& host,
                      const std::vector<CommandWord>& words, const Host& machine) {
    Launch launch;
    launch.path = host;
    if (is_dos_program(dos) && machine.dosbox) {
        launch.kind = Launch::Kind::dos;
        // The emulator names host files its own way: a host name that is already a DOS name
        // is the one to give it.
        std::string host_name = host.substr(host.rfind('/') + 1);
        launch.dos_name = upper(is_short_name(host_name) ? host_name : dos_base_name(dos));
        for (const CommandWord& word : words) {
            launch.dos_text += (launch.dos_text.empty() ? "" : " ") + word.text;
        }
        return launch;
    }
    if (access(host.c_str(), X_OK) != 0) return refusal(files::access_denied);
    launch.kind = Launch::Kind::host;
    for (const CommandWord& word : words) {
        std::string argument;
        if (!host_word(files, word, argument)) return refusal(files::file_not_found);
        launch.args.push_back(argument);
    }
    return launch;
}

// The host shell with a command line; nothing runs when an entry's word names nothing.
Launch shell_launch(const std::string& shell, bool made, const std::string& line) {
    if (!made) return refusal(files::file_not_found);
    Launch launch;
    launch.kind = Launch::Kind::host;
    launch.path = shell;
    launch.args = {"-c", line};
    return launch;
}

// The user's own editor on the entry's word; nothing runs when that entry is gone.
Launch user_editor_launch(files::Files& files, const std::string& editor,
                          const std::vector<CommandWord>& words) {
    for (const CommandWord& word : words) {
        std::string file;
        if (!word.entry) continue;
        if (!host_word(files, word, file)) break;
        return editor_launch(editor, file);
    }
    return refusal(files::file_not_found);
}

// The bridge: an empty tail is the interactive shell; "/C text" runs the command the first word
// names (a host path whatever its case too), or gives the text to the host shell when it names
// nothing; Edit without /E opens the entry in the user's own editor. The first word made from an
// entry's name (eXecute of a batch file) is a DOS program or nothing: it never reaches a shell.
Launch interpreter_launch(files::Files& files, const ExecRequest& request, const Host& host) {
    const std::string& tail = request.command_tail;
    std::size_t start = tail.find_first_not_of(" \t");
    if (start == std::string::npos) start = tail.size();
    if (tail.size() >= start + 2 && tail[start] == '/' &&
        (tail[start + 1] == 'C' || tail[start + 1] == 'c')) {
        start += 2;
    }
    std::vector<CommandWord> words = command_words(tail, start, request.entry_word);
    if (!request.host_editor.empty()) return user_editor_launch(files, request.host_editor, words);
    Launch interactive;
    interactive.path = host.shell;
    interactive.kind = Launch::Kind::host;
    if (words.empty()) return interactive;

    const CommandWord& command = words[0];
    std::vector<CommandWord> rest(words.begin() + 1, words.end());
    ProgramSearch search = find_dos_program(files, request, command.text);
    switch (search.outcome) {
        case ProgramSearch::Outcome::found:
            return program_launch(files, search.dos, search.host, rest, host);
        case ProgramSearch::Outcome::refused:
            return refusal(files::access_denied);
        case ProgramSearch::Outcome::nothing:
            if (command.entry) return refusal(files::file_not_found);
            break;
    }
    std::string program;
    if (find_host_program(files, request, command.text, program) ||
        any_case_file(command.text, program)) {
        return program_launch(files, command.text, program, rest, host);
    }
    std::string line;
    std::string command_name;
    if (lower_case_command(command.text, command_name)) {
        bool made = shell_text(files, tail, words, command.at + command.text.size(), line);
        return shell_launch(host.shell, made, single_quoted(command_name) + line);
    }
    bool made = shell_text(files, tail, words, command.at, line);
    return shell_launch(host.shell, made, line);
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

Launch plan_launch(files::Files& files, const ExecRequest& request, const Host& host) {
    if (is_interpreter(files, request.program, host.shell)) {
        return interpreter_launch(files, request, host);
    }
    std::string program;
    if (!files.host_path(request.program, program) || !entry_exists(program)) {
        return refusal(files::file_not_found);
    }
    if (!is_regular_file(program)) return refusal(files::access_denied);
    return program_launch(files, request.program, program,
                          command_words(request.command_tail, 0, request.entry_word), host);
}

}  // namespace exec
