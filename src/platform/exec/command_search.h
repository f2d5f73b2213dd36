#pragma once
// The program the first word of a command names, looked up in the interpreter's own order: a
// path as given, or the DOS current directory and then each directory of the PATH entry; a name
// without extension with .COM, then .EXE, then .BAT in each of them, a name with one as written.
// Only when no DOS name leads anywhere is a host program of the bare name looked for, in the
// same directories: a regular file the process may execute, for host programs have no
// extension. A data file "GO" therefore never hides "GO.BAT".
#include <string>

#include "platform/exec/exec.h"

namespace files {
class Files;
}

namespace exec {

struct ProgramSearch {
    // found: a regular file; refused: an entry stands under a name searched for but is no
    // regular file (a FIFO, a device, a directory, a link that leads nowhere) and cannot be
    // loaded; nothing: no name leads to an entry.
    enum class Outcome { found, refused, nothing } outcome = Outcome::nothing;
    std::string dos;   // found: the DOS path the program was found by
    std::string host;  // found: its host path
};

// The DOS program (or any file taken as written) the word names.
ProgramSearch find_dos_program(files::Files& files, const ExecRequest& request,
                               const std::string& word);
// The host program of the bare name, when the word has no extension.
bool find_host_program(files::Files& files, const ExecRequest& request, const std::string& word,
                       std::string& host);

// The DOS extension of a name (".BAT"), upper case, or empty.
std::string dos_extension(const std::string& name);
// True for a name with the extension of a DOS program: .COM, .EXE or .BAT.
bool is_dos_program(const std::string& name);

}  // namespace exec
