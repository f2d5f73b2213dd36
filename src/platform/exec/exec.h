#pragma once
// Load and execute: runs a child program for the DOS program, waits for it and reports whether
// it could be started.
#include <cstdint>
#include <string>
#include <vector>

namespace files {
class Files;
}

namespace exec {

struct ExecRequest {
    std::string program;               // DOS path of the program file
    std::string command_tail;          // the tail text, without its length byte and carriage return
    std::vector<uint8_t> environment;  // the environment block handed to the child
};

// DOS function 4B00h. Returns 0 when the child ran, a DOS error code when it could not be loaded.
uint16_t load_and_execute(files::Files& disk, const ExecRequest& request);

}  // namespace exec
