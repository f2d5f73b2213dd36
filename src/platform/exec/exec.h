#pragma once
// Load and execute: the platform service that runs a child program for the DOS program. The
// real one starts a host process with the terminal handed to it; a test puts a recorder here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace exec {

constexpr std::size_t no_entry_word = std::string::npos;

struct ExecRequest {
    std::string program;               // DOS path of the program file, as the program gave it
    std::string command_tail;          // the tail text, without its length byte and carriage return
    std::vector<uint8_t> environment;  // the environment block handed to the child
    std::string directory;             // the DOS current drive and directory ("C:\WORK")
    std::string host_directory;        // the host directory of that DOS directory
    uint8_t first_fcb_drive = 0;       // drive byte of the first FCB: 1 for A:, 0 the default
    // Offset in the tail of the word the program made from the current entry's name (Edit's
    // file, the batch file eXecute runs), no_entry_word when no word comes from an entry.
    std::size_t entry_word = no_entry_word;
    // Edit without /E: the user's own editor command ($VISUAL, else $EDITOR), which opens the
    // entry's word in place of what the tail names; empty for every other child.
    std::string host_editor;
};

class Exec {
  public:
    virtual ~Exec() = default;
    // DOS function 4B00h: runs the child and waits for it. 0 when it ran, otherwise the DOS
    // error code of why it could not be loaded.
    virtual uint16_t load_and_execute(const ExecRequest& request) = 0;
};

}  // namespace exec
