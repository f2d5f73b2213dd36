#pragma once
// What a DOS program writes to its console, caught in a file when the emulator has no window
// to show it. A program's own output goes to the file by redirection. A batch file needs more:
// the emulator's interpreter puts its output back on the console after every line that
// redirects its own output, so the batch file runs as a copy in which a small DOS program of
// ours, run before the first line and after every line, hands the interpreter its output file
// again. It keeps the exit code the line left, so IF ERRORLEVEL still sees that line's.
#include <string>

namespace exec {

// The file the console is caught in, on the drive of the capture directory.
constexpr const char* capture_file_name = "OUTPUT.TXT";
// The program that hands the interpreter the capture file again, in the same directory.
constexpr const char* capture_program_name = "CAPTURE.COM";

// The bytes of the capture program for a capture directory at the given drive letter.
std::string capture_program(char letter);

// The batch file's text with the command line given before its first line and after each line.
std::string batch_with_capture(const std::string& batch, const std::string& command);

}  // namespace exec
