// The command interpreter bridge and the kinds of child: the interactive shell, a command found
// as DOS finds it with its words in host form, the host shell for anything else, DOS programs
// natively or in the emulator. A small host program records what it was given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/exec/dosbox.h"
#include "platform/exec/host_exec.h"
#include "support/host_environment.h"
#include "support/test_machine.h"

namespace {

using namespace std::string_literals;
using support::ScopedVariable;

// Writes its directory, its argument count and each argument on a line of its own.
constexpr char recorder[] =
    "#!/bin/sh\n{ pwd; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
    ">\"$RECORD_FILE\"\n";

class BridgeTest : public ::testing::Test {
  protected:
    BridgeTest()
        : record_file("RECORD_FILE", machine.dir.at("record")),
          shell("SHELL", machine.dir.at("bin/shell")) {
        machine.dir.make_dir("work");
        program("bin/shell");
        program("work/tool");
        program("bin/ed");
        machine.dir.write_file("work/My Report.txt", "text");
        machine.dir.write_file("work/A&B.TXT", "text");
        EXPECT_EQ(machine.machine.files.change_directory("C:\\WORK"), 0);
    }
    void program(const std::string& name, const std::string& text = recorder) {
        machine.dir.write_file(name, text);
        chmod(machine.dir.at(name).c_str(), 0755);
    }
    // A request as the program makes it: the interpreter from COMSPEC, the tail, the block.
    uint16_t run(const std::string& program, const std::string& tail) {
        exec::ExecRequest r;
        r.program = program;
        r.command_tail = tail;
        std::string block = "COMSPEC=C:\\BIN\\SHELL\0PATH=C:\\BIN\0\0"s;
        r.environment.assign(block.begin(), block.end());
        r.directory = "C:\\WORK";
        r.host_directory = machine.dir.at("work");
        return host.load_and_execute(r);
    }
    // The lines the recorder wrote: its directory, its argument count, the arguments.
    std::vector<std::string> recorded() {
        std::vector<std::string> lines;
        std::string text = machine.dir.read_file("record");
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }

    support::TestMachine machine;
    ScopedVariable record_file;
    ScopedVariable shell;
    exec::HostExec host{machine.machine.files, machine.machine.video, machine.front};
};

TEST_F(BridgeTest, AnEmptyTailStartsTheShellInteractively) {
    ASSERT_EQ(run("C:\\BIN\\SHELL", ""), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "0"}));
}

TEST_F(BridgeTest, TheFirstWordRunsWithTheOtherWordsAsHostPaths) {
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /CTOOL MYREPO~1.TXT /X -y missing.txt"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "4",
                                                    machine.dir.at("work/My Report.txt"), "/X",
                                                    "-y", "missing.txt"}));
}

TEST_F(BridgeTest, TheEditorIsFoundOnThePathAndGetsTheFileAsOneArgument) {
    // The tail of Edit with /Eed on the listed alias of "My Report.txt".
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /CED  MYREPO~1.TXT"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "1",
                                                    machine.dir.at("work/My Report.txt")}));
}

TEST_F(BridgeTest, AnUpperCaseCommandNoDriveHoldsReachesTheShellInTheHostsCase) {
    program("tools/editor");
    ScopedVariable search_path("PATH", machine.dir.at("tools"));
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /CEDITOR  MYREPO~1.TXT"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              machine.dir.at("work"), "2", "-c",
                              "'editor'  '" + machine.dir.at("work/My Report.txt") + "'"}));
}

TEST_F(BridgeTest, AnythingElseGoesToTheShellWithNamedEntriesQuoted) {
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /Cecho A&B.TXT it's > out"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              machine.dir.at("work"), "2", "-c",
                              "echo '" + machine.dir.at("work/A&B.TXT") + "' it's > out"}));
}

TEST_F(BridgeTest, TheShellIsTheInterpreterByItsHostPathToo) {
    ASSERT_EQ(run(machine.dir.at("bin/shell"), ""), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "0"}));
}

TEST_F(BridgeTest, DosProgramsRunNativelyWithoutTheEmulator) {
    ScopedVariable no_emulator("TRELM_DOSBOX", machine.dir.at("no-such-emulator"));
    program("work/RUN.BAT");
    machine.dir.write_file("work/DATA.COM", "\xC3");
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /CRUN A&B.TXT"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "1",
                                                    machine.dir.at("work/A&B.TXT")}));
    // A DOS program the host cannot execute cannot be loaded.
    EXPECT_EQ(run("C:\\WORK\\DATA.COM", ""), 5);
}

// A .COM that writes HELLO through DOS and creates MADE.TXT holding OK.
std::string hello_and_make() {
    return "\xB4\x09\xBA\x2E\x01\xCD\x21"                      // print the text at 12Eh
           "\xB4\x3C\x31\xC9\xBA\x25\x01\xCD\x21"              // create MADE.TXT (125h)
           "\x89\xC3\xB4\x40\xB9\x02\x00\xBA\x36\x01\xCD\x21"  // write the 2 bytes at 136h
           "\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21"              // close, exit
           "MADE.TXT\0HELLO\r\n$OK"s;
}

TEST_F(BridgeTest, ADosProgramRunsInTheEmulatorAndItsOutputReachesTheTerminal) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    machine.dir.write_file("work/HELLO.COM", hello_and_make());
    ASSERT_EQ(run("C:\\WORK\\HELLO.COM", ""), 0);
    EXPECT_EQ(machine.dir.read_file("work/MADE.TXT"), "OK");
    EXPECT_NE(machine.front.console.find("HELLO"), std::string::npos) << machine.front.console;
    // Through the bridge too, found by its base name.
    std::remove(machine.dir.at("work/MADE.TXT").c_str());
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /CHELLO"), 0);
    EXPECT_EQ(machine.dir.read_file("work/MADE.TXT"), "OK");
}

// A batch file ends like any program: the emulator closes after it, its output shown.
TEST_F(BridgeTest, ABatchFileRunsInTheEmulatorAndTheEmulatorCloses) {
    if (!support::dos_emulator_installed()) {
        GTEST_SKIP() << "the DOS emulator is not installed";
    }
    ScopedVariable no_display("DISPLAY", "");
    machine.dir.write_file("work/GO.BAT", "echo HELLO\r\necho OK>MADE.TXT\r\n");
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /CGO"), 0);
    EXPECT_TRUE(machine.dir.exists("work/MADE.TXT"));
    EXPECT_NE(machine.front.console.find("HELLO"), std::string::npos) << machine.front.console;
}

TEST(DosOutput, ReachesTheTerminalAsUtf8WithoutEscapeSequences) {
    EXPECT_EQ(exec::terminal_text("A\x1b[2J\r\n\xC9\xCD\xBB\tz\x1A"
                                  "after"),
              "A[2J\r\n╔═╗\tz");
}

}  // namespace
