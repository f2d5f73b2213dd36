// The command line under any arguments: the host options are read or refused with a reason,
// and the DOS options leave an editor command that fits its buffer, in upper case, ending in a
// blank.
#include <cstdint>
#include <string>
#include <vector>

#include "dos/heap.h"
#include "dos/segment.h"
#include "fuzz_check.h"
#include "platform/host/command_line.h"
#include "run/child_settings.h"
#include "startup/options.h"

namespace {

void check_host_options(const std::vector<std::string>& args) {
    host::CommandLine line = host::read_command_line(args);
    if (line.request == host::Request::refuse) fuzz::check(!line.problem.empty(), "says why");
    if (line.request == host::Request::run) {
        // A start directory uses up one argument, so it is counted with the tail: three arguments
        // can leave a directory and at most two for the tail.
        fuzz::check(line.tail.size() + (line.start_directory.empty() ? 0 : 1) <= args.size(),
                    "no argument is made up");
    }
}

// Lays the tail out in the data segment as DOS does, with a count byte, the text and a carriage
// return, then has the options read from there.
void check_dos_options(const std::string& tail) {
    uint8_t* copy = dos::segment_at(dos::command_tail_copy_offset);
    // With 126 characters at most, the count, the text and the return fit in 128 bytes.
    std::size_t n = tail.size() < 126 ? tail.size() : 126;
    copy[0] = static_cast<uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i) copy[1 + i] = static_cast<uint8_t>(tail[i]);
    copy[1 + n] = '\r';
    // The data segment outlives each input, so the heap and the empty editor command are set up
    // again; otherwise one input's result could depend on the one before.
    dos::heap_init(dos::heap_start_offset, 0x4000);
    run::editor_command = dos::Near<char>{dos::heap_alloc(run::editor_command_capacity)};
    dos::write_text(run::editor_command.offset, run::editor_command_capacity, "");
    startup::read_options();
    std::string editor = run::editor_command_text();
    fuzz::check(editor.size() < run::editor_command_capacity, "the editor command fits");
    if (!editor.empty()) fuzz::check(editor.back() == ' ', "the editor command ends in a blank");
    for (char c : editor) fuzz::check(c < 'a' || c > 'z', "the editor command is upper case");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::install_platform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A zero byte parts the arguments because no host argument can contain one.
    std::vector<std::string> args = fuzz::pieces(data, size, '\0', 16);
    check_host_options(args);
    std::string tail;
    // Every argument gets a blank in front, the first included, so "A" and "B" become " A B".
    for (const std::string& argument : args) tail += " " + argument;
    check_dos_options(tail);
    return 0;
}
