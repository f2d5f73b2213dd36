// The command interpreter bridge and the kinds of child: the interactive shell, a command found
// as DOS finds it with its words in host form, the host shell for anything else, DOS programs
// natively or in the emulator. A small host program records what it was given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/exec/dosbox.h"
#include "platform/exec/host_editor.h"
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
    uint16_t run(const std::string& program, const std::string& tail,
                 std::size_t entry_word = exec::no_entry_word, const std::string& editor = "") {
        exec::ExecRequest r;
        r.program = program;
        r.command_tail = tail;
        r.entry_word = entry_word;
        r.host_editor = editor;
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

// The first word is looked for with .COM, .EXE and .BAT in each place before a host program of
// the bare name, which must be a file the process may execute.
TEST_F(BridgeTest, AProgramIsFoundAsDosFindsItBeforeAnyBareName) {
    ScopedVariable no_emulator("TRELM_DOSBOX", machine.dir.at("no-such-emulator"));
    const std::string said = "#!/bin/sh\necho \"$0\" >\"$RECORD_FILE\"\n";
    struct Case {
        std::vector<std::string> data;      // plain files in C:\WORK
        std::vector<std::string> programs;  // files that say their own path when run
        const char* tail;
        std::string ran;  // what the recorder heard: a program's path, or the shell's line
    };
    for (const Case& c : {
             Case{{"GO"}, {"GO.BAT"}, " /CGO", machine.dir.at("work/GO.BAT")},
             Case{{}, {"GO", "GO.BAT"}, " /CGO", machine.dir.at("work/GO.BAT")},
             Case{{}, {"GO.BAT", "GO.EXE"}, " /CGO", machine.dir.at("work/GO.EXE")},
             Case{{}, {"GO", "GO.BAT"}, " /CGO.", machine.dir.at("work/GO")},
             Case{{}, {"GO"}, " /CGO", machine.dir.at("work/GO")},
             Case{{"GO"}, {}, " /CGO", "2\n-c\n'" + machine.dir.at("work/GO") + "'"},
         }) {
        std::string all;
        for (const std::string& name : c.data) {
            machine.dir.write_file("work/" + name, "data");
            all += name + " ";
        }
        for (const std::string& name : c.programs) {
            program("work/" + name, said);
            all += name + "* ";
        }
        ASSERT_EQ(run("C:\\BIN\\SHELL", c.tail), 0) << all;
        std::vector<std::string> lines = recorded();
        std::string heard = lines.size() == 1 ? lines[0] : "";
        for (std::size_t i = 1; i < lines.size(); ++i) heard += (i > 1 ? "\n" : "") + lines[i];
        EXPECT_EQ(heard, c.ran) << all << c.tail;
        for (const std::string& name : c.data) std::remove(machine.dir.at("work/" + name).c_str());
        for (const std::string& name : c.programs) {
            std::remove(machine.dir.at("work/" + name).c_str());
        }
    }
}

// The word made from the current entry's name is that entry or nothing: its host path whatever
// the name looks like, never a switch, never a word for the shell.
TEST_F(BridgeTest, TheEntrysWordIsItsHostPathOrNothingRuns) {
    // A tail whose entry's word is the one the program put at the given text.
    auto run_on = [&](const std::string& tail, const std::string& entry) {
        return run("C:\\BIN\\SHELL", tail, tail.rfind(entry));
    };
    machine.dir.write_file("work/-X.TXT", "text");
    // Edit: "/C", the editor text and a blank, then the entry's name.
    ASSERT_EQ(run_on(" /CED  -X.TXT", "-X.TXT"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "1",
                                                    machine.dir.at("work/-X.TXT")}));
    std::remove(machine.dir.at("record").c_str());
    // The same for an editor only the shell knows: the shell line holds the path in quotes.
    ASSERT_EQ(run_on(" /CNOSUCH  -X.TXT", "-X.TXT"), 0);
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{machine.dir.at("work"), "2", "-c",
                                        "NOSUCH  '" + machine.dir.at("work/-X.TXT") + "'"}));
    std::remove(machine.dir.at("record").c_str());
    // Gone since the listing: neither the editor nor the shell runs.
    std::remove(machine.dir.at("work/-X.TXT").c_str());
    EXPECT_EQ(run_on(" /CED  -X.TXT", "-X.TXT"), 2);
    EXPECT_EQ(run_on(" /CNOSUCH  -X.TXT", "-X.TXT"), 2);
    // eXecute of a batch file that is gone: no host program of the bare name, no shell.
    program("work/GO");
    EXPECT_EQ(run_on(" /CGO x", "GO"), 2);
    // One that is a FIFO cannot be loaded.
    ASSERT_EQ(mkfifo(machine.dir.at("work/$(X).BAT").c_str(), 0755), 0);
    EXPECT_EQ(run_on(" /C$(X) x", "$(X)"), 5);
    EXPECT_FALSE(machine.dir.exists("record"));
}

// Edit without /E: the user's editor text is read as the POSIX shell reads it (quotes,
// variables, arguments), and the entry's host path comes after it as one more argument.
TEST_F(BridgeTest, TheUsersOwnEditorGetsTheEntryAsOneMoreArgument) {
    program("tools/my ed");
    ScopedVariable tools("TOOLS", machine.dir.at("tools"));
    const std::string editor = "\"$TOOLS/my ed\" -w";
    machine.dir.write_file("work/$(X).TXT", "text");
    struct Case {
        const char* listed;  // the entry's name in the window
        const char* file;    // its host name
    };
    for (const Case& c : {Case{"MYREPO~1.TXT", "My Report.txt"}, Case{"A&B.TXT", "A&B.TXT"},
                          Case{"$(X).TXT", "$(X).TXT"}}) {
        ASSERT_EQ(run("C:\\BIN\\SHELL", " /C "s + c.listed, 4, editor), 0) << c.listed;
        EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "2", "-w",
                                                        machine.dir.at("work/"s + c.file)}));
        std::remove(machine.dir.at("record").c_str());
    }
    // A file gone since the listing opens nothing.
    std::remove(machine.dir.at("work/A&B.TXT").c_str());
    EXPECT_EQ(run("C:\\BIN\\SHELL", " /C A&B.TXT", 4, editor), 2);
    EXPECT_FALSE(machine.dir.exists("record"));
}

TEST(UserEditor, IsVisualElseEditor) {
    struct Case {
        const char* visual;  // null: unset
        const char* editor;
        const char* chosen;
    };
    for (const Case& c :
         {Case{"vim", "nano", "vim"}, Case{nullptr, "nano -w", "nano -w"},
          Case{" ", "nano", "nano"}, Case{"", "", ""}, Case{nullptr, nullptr, ""}}) {
        ScopedVariable visual("VISUAL", c.visual != nullptr ? c.visual : "");
        ScopedVariable editor("EDITOR", c.editor != nullptr ? c.editor : "");
        if (c.visual == nullptr) unsetenv("VISUAL");
        if (c.editor == nullptr) unsetenv("EDITOR");
        EXPECT_EQ(exec::user_editor(), c.chosen) << (c.visual ? c.visual : "(unset)");
    }
}

// The /E text arrives upper-cased: a host path in it still names the one file it matches
// whatever its case, and a path two files match names none.
TEST_F(BridgeTest, AnUpperCaseHostPathFindsTheOneProgramItMatches) {
    program("tools/My-Editor");
    auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string typed = upper(machine.dir.at("tools/my-editor"));
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /C" + typed + " -X  MYREPO~1.TXT"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{machine.dir.at("work"), "2", "-X",
                                                    machine.dir.at("work/My Report.txt")}));
    std::remove(machine.dir.at("record").c_str());
    program("tools/my-EDITOR");
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /C" + typed + " -X  MYREPO~1.TXT"), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              machine.dir.at("work"), "2", "-c",
                              typed + " -X  '" + machine.dir.at("work/My Report.txt") + "'"}));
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
    // Found on the PATH, it runs from its own directory in the current one.
    std::remove(machine.dir.at("work/MADE.TXT").c_str());
    ASSERT_EQ(std::rename(machine.dir.at("work/HELLO.COM").c_str(),
                          machine.dir.at("bin/HELLO.COM").c_str()),
              0);
    machine.front.console.clear();
    ASSERT_EQ(run("C:\\BIN\\SHELL", " /CHELLO"), 0);
    EXPECT_EQ(machine.dir.read_file("work/MADE.TXT"), "OK");
    EXPECT_FALSE(machine.dir.exists("bin/MADE.TXT"));
    EXPECT_EQ(machine.front.console, "HELLO\r\n");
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
