// Edit and eXecute on entries whose names are shell syntax, really run: the host shell is the
// interpreter, and a program PWN on the PATH leaves the file "pwned" whenever anything runs it.
// A name reaches the editor as its entry's host path, one argument, and a batch file or program
// that is no regular file runs nothing, with or without the emulator.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/exec/host_exec.h"
#include "support/host_environment.h"
#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::MachineOptions;
using support::message_line;
using support::ScopedVariable;
using support::TestMachine;

const char cannot_load[] = "Not enought memory to load program  Press any key to continue";

std::string search_path_after(const std::string& directory) {
    const char* old = std::getenv("PATH");
    return directory + (old != nullptr && *old != '\0' ? ":" + std::string(old) : "");
}

MachineOptions in_work(MachineOptions options) {
    options.start_subdir = "WORK";
    return options;
}

// A machine started in C:\WORK whose children run on the host, with C:\BIN on the PATH holding
// PWN and ED, an editor that writes each of its arguments on a line of the file "edited".
struct RealChildren {
    explicit RealChildren(MachineOptions options)
        : m(in_work(std::move(options))),
          shell("SHELL", "/bin/sh"),
          path("PATH", search_path_after(m.dir.at("BIN"))) {
        program("BIN/PWN", "#!/bin/sh\necho ran >>'" + m.dir.at("pwned") + "'\n");
        program("BIN/ED", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >'" +
                              m.dir.at("edited") + "'\n");
        m.machine.exec = &real;
    }
    void program(const std::string& name, const std::string& text) {
        m.dir.write_file(name, text);
        chmod(m.dir.at(name).c_str(), 0755);
    }
    bool pwned() const { return m.dir.exists("pwned"); }

    TestMachine m;
    ScopedVariable shell;
    ScopedVariable path;
    exec::HostExec real{m.machine.files, m.machine.video, m.front};
};

// Host names that are shell syntax, with what the window lists them as; the first three keep
// their names as short names.
const std::vector<std::string> hostile_names = {"-$(PWN)", "-`PWN`", "'$(PWN)'",
                                                "-\"$(PWN)\" x\n.txt"};

// Edit on the one file of C:\WORK; the check runs once the child is over.
void edit_only_file(RealChildren& c, const std::function<void()>& after) {
    c.m.run({keys({"End", "E"}), check(after), keys({"Enter", "Q"})});
}

TEST(HostileNames, AnEditorThatExistsGetsTheFilesHostPathAsItsOneArgument) {
    for (const std::string& name : hostile_names) {
        RealChildren c({.args = {"/Eed"}});
        c.m.dir.write_file("WORK/" + name, "text");
        edit_only_file(c, [&] {
            EXPECT_EQ(message_line(c.m), "   Press any key to continue") << name;
            EXPECT_EQ(c.m.dir.read_file("edited"), c.m.dir.at("WORK/" + name) + "\n") << name;
        });
        EXPECT_FALSE(c.pwned()) << name;
    }
}

// The editor text names no program DOS or the host finds: the whole line goes to the shell, the
// file in it as one quoted word. Through an editor the shell knows by its lower-case name the
// file arrives there as one word too.
TEST(HostileNames, AnEditorLineForTheShellHasTheFileAsOneQuotedWord) {
    for (const std::string& name : hostile_names) {
        RealChildren unknown({.args = {"/Enosuch"}});
        unknown.m.dir.write_file("WORK/" + name, "text");
        edit_only_file(unknown, [] {});
        EXPECT_FALSE(unknown.pwned()) << name;

        RealChildren echo({.args = {"/Eecho >SAID.TXT"}});
        echo.m.dir.write_file("WORK/" + name, "text");
        edit_only_file(echo, [&] {
            EXPECT_EQ(echo.m.dir.read_file("WORK/SAID.TXT"), echo.m.dir.at("WORK/" + name) + "\n")
                << name;
        });
        EXPECT_FALSE(echo.pwned()) << name;
    }
}

// The window still lists a file another program removed: its name is no longer anyone's, and
// it goes nowhere, neither to the editor nor into a shell line, nor to a program of its base name.
TEST(HostileNames, AFileGoneSinceTheListingRunsNothing) {
    struct Case {
        std::string option;  // the editor for Edit; none for eXecute
        std::string file;
    };
    for (const Case& k : {Case{"/Eed", "-$(PWN)"}, Case{"/Enosuch", "-$(PWN)"},
                          Case{"/Eecho >SAID.TXT", "-$(PWN)"}, Case{"", "$(PWN).bat"}}) {
        bool edit = !k.option.empty();
        RealChildren c(
            {.args = edit ? std::vector<std::string>{k.option} : std::vector<std::string>{}});
        c.m.dir.write_file("WORK/" + k.file, "echo\r\n");
        c.m.run({check([&] { std::remove(c.m.dir.at("WORK/" + k.file).c_str()); }),
                 edit ? keys({"End", "E"}) : keys({"End", "X", "Enter"}),
                 check([&] { EXPECT_EQ(message_line(c.m), cannot_load) << k.option << k.file; }),
                 keys({"Enter", "Q"})});
        EXPECT_FALSE(c.pwned()) << k.option << k.file;
        EXPECT_FALSE(c.m.dir.exists("edited")) << k.option;
        EXPECT_FALSE(c.m.dir.exists("WORK/SAID.TXT")) << k.option;
    }
}

// The ways eXecute is run: with the emulator when it is installed, and without it.
std::vector<bool> emulator_cases() {
    if (support::dos_emulator_installed()) return {false, true};
    return {false};
}

// Entries with a program's extension that are no regular file.
void make_fifo(TestMachine& m, const std::string& name) {
    ASSERT_EQ(mkfifo(m.dir.at("WORK/" + name).c_str(), 0755), 0);
}
void make_dangling_link(TestMachine& m, const std::string& name) {
    ASSERT_EQ(symlink("nowhere", m.dir.at("WORK/" + name).c_str()), 0);
}

TEST(HostileNames, ExecuteOfAProgramThatIsNoRegularFileCannotLoadIt) {
    struct Case {
        const char* name;
        void (*make)(TestMachine&, const std::string&);
    };
    for (bool emulator : emulator_cases()) {
        for (const Case& k :
             {Case{"$(PWN).bat", make_fifo}, Case{"`PWN`.bat", make_dangling_link},
              Case{"$(PWN).com", make_fifo}, Case{"`PWN`.exe", make_dangling_link}}) {
            RealChildren c({});
            std::string where = std::string(k.name) + (emulator ? " in the emulator" : "");
            ScopedVariable no_display("DISPLAY", "");
            ScopedVariable no_emulator("TRELM_DOSBOX",
                                       emulator ? "dosbox" : c.m.dir.at("no-emulator"));
            k.make(c.m, k.name);
            c.m.run({keys({"End", "X", "Enter"}),
                     check([&] { EXPECT_EQ(message_line(c.m), cannot_load) << where; }),
                     keys({"Enter", "Q"})});
            EXPECT_FALSE(c.pwned()) << where;
        }
    }
}

// GO is a data file beside GO.BAT: the batch file runs, found as DOS finds it, before any bare
// name. Without the emulator the batch file is a host script.
TEST(HostileNames, ABatchFileRunsThoughADataFileHasItsBaseName) {
    for (bool emulator : emulator_cases()) {
        RealChildren c({});
        ScopedVariable no_display("DISPLAY", "");
        ScopedVariable no_emulator("TRELM_DOSBOX", emulator ? "dosbox" : c.m.dir.at("no-emulator"));
        c.m.dir.write_file("WORK/GO", "data");
        if (emulator) {
            c.m.dir.write_file("WORK/GO.BAT", "echo OK>MADE.TXT\r\n");
        } else {
            c.program("WORK/GO.BAT", "#!/bin/sh\necho OK >MADE.TXT\n");
        }
        c.m.run({keys({"End", "X", "Enter"}), check([&] {
                     EXPECT_EQ(message_line(c.m), "   Press any key to continue") << emulator;
                 }),
                 keys({"Enter", "Q"})});
        EXPECT_TRUE(c.m.dir.exists("WORK/MADE.TXT")) << emulator;
    }
}

}  // namespace
