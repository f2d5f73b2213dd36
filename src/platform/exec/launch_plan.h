#pragma once
// What load and execute starts for a request: a host program with its arguments, or a DOS
// program for the emulator; the command interpreter bridge decides for the program named in
// COMSPEC.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/exec/exec.h"

namespace files {
class Files;
}

namespace exec {

struct Launch {
    enum class Kind { none, host, dos } kind = Kind::none;
    std::string path;               // host path of the program file
    std::vector<std::string> args;  // host: the arguments after the program itself
    std::string dos_name;           // dos: the program's DOS name ("GO.BAT")
    std::string dos_text;           // dos: the command-line text after its name
    uint16_t error = 0;             // none: the DOS error code of why nothing can be loaded
};

struct Host {
    std::string shell;    // the host shell: $SHELL, else /bin/sh
    bool dosbox = false;  // DOS programs go to the emulator
};

// The host shell the bridge starts.
std::string host_shell();
// True when the program file is the command interpreter: the host shell by its host path, or a
// DOS path that leads to it.
bool is_interpreter(files::Files& files, const std::string& program, const std::string& shell);
// What runs for the request; a word made from an entry's name reaches a host child only as that
// entry's host path, and an entry that is no regular file is never run.
Launch plan_launch(files::Files& files, const ExecRequest& request, const Host& host);

}  // namespace exec
