#include "platform/exec/host_editor.h"

#include <cstdlib>

namespace exec {

namespace {

// The POSIX shell reads the editor variables: a fish or csh $SHELL would read "$@" its own way.
constexpr const char* posix_shell = "/bin/sh";

bool names_something(const char* value) {
    if (value == nullptr) return false;
    for (const char* c = value; *c != '\0'; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n') return true;
    }
    return false;
}

}  // namespace

std::string user_editor() {
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(name);
        if (names_something(value)) return value;
    }
    return std::string();
}

Launch editor_launch(const std::string& editor, const std::string& file) {
    Launch launch;
    launch.kind = Launch::Kind::host;
    launch.path = posix_shell;
    // The command text is the shell's $0 too, so its complaints name the editor.
    launch.args = {"-c", editor + " \"$@\"", editor, file};
    return launch;
}

}  // namespace exec
