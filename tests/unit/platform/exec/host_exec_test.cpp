// The real load and execute: a host process in the host directory of the DOS current
// directory, its arguments from the tail, its PATH from the block, the terminal handed over.
#include "platform/exec/host_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/host_environment.h"
#include "support/test_machine.h"

namespace {

using namespace std::string_literals;

std::vector<uint8_t> block_of(const std::string& text) {
    std::vector<uint8_t> block(text.begin(), text.end());
    block.push_back(0);
    block.push_back(0);
    return block;
}

class HostExecTest : public ::testing::Test {
  protected:
    HostExecTest() {
        machine.dir.make_dir("work");
        machine.dir.make_dir("bin");
        machine.dir.write_file("show.sh",
                               "#!/bin/sh\npwd >report\necho \"$#:$1:$2\" >>report\n"
                               "echo \"$PATH\" >>report\n");
        chmod(machine.dir.at("show.sh").c_str(), 0755);
    }
    exec::ExecRequest request(const std::string& program) {
        exec::ExecRequest r;
        r.program = program;
        r.command_tail = " one  two ";
        r.environment = block_of("COMSPEC=C:\\SHOW.SH\0PATH=C:\\BIN;Q:\\GONE;C:\\WORK"s);
        r.directory = "C:\\WORK";
        r.host_directory = machine.dir.at("work");
        return r;
    }
    support::TestMachine machine;
    exec::HostExec host{machine.machine.files, machine.machine.video, machine.front};
};

// The child's PATH is the user's own, then the host directories of the block's PATH entry that
// it lacks (Q: holds none).
TEST_F(HostExecTest, ChildRunsInTheDirectoryWithTheTailWordsAndTheUsersPathAndTheBlocks) {
    support::ScopedVariable path("PATH", "/usr/bin:/bin:" + machine.dir.at("work"));
    EXPECT_EQ(host.load_and_execute(request("C:\\SHOW.SH")), 0);
    EXPECT_EQ(machine.dir.read_file("work/report"),
              machine.dir.at("work") + "\n2:one:two\n/usr/bin:/bin:" + machine.dir.at("work") +
                  ":" + machine.dir.at("bin") + "\n");
    // The terminal went to the child and came back.
    EXPECT_EQ(machine.front.modes, (std::vector<int>{2, 3}));
}

TEST(ChildSearchPath, IsTheUsersPathWithTheDosDirectoriesItLacks) {
    support::TestMachine machine;
    machine.dir.make_dir("bin");
    const std::vector<uint8_t> block = block_of("PATH=C:\\BIN;C:\\\0PATH=C:\\OTHER"s);
    const std::string bin = machine.dir.at("bin");
    const std::string root = machine.dir.path();
    struct Case {
        std::string user;
        std::string child;
    };
    for (const Case& c : {Case{"/usr/bin:/bin", "/usr/bin:/bin:" + bin + ":" + root},
                          Case{bin + ":/usr/bin", bin + ":/usr/bin:" + root},
                          Case{"", bin + ":" + root}, Case{":.", ":.:" + bin + ":" + root}}) {
        EXPECT_EQ(exec::child_search_path(machine.machine.files, c.user, block), c.child) << c.user;
    }
}

TEST_F(HostExecTest, MissingOrNotExecutableProgramCannotBeLoaded) {
    machine.dir.write_file("plain.txt", "text");
    EXPECT_EQ(host.load_and_execute(request("C:\\NONE.EXE")), 2);
    EXPECT_EQ(host.load_and_execute(request("C:\\PLAIN.TXT")), 5);
    EXPECT_EQ(host.load_and_execute(request("C:\\WORK")), 5);
    EXPECT_FALSE(machine.dir.exists("work/report"));
}

}  // namespace
