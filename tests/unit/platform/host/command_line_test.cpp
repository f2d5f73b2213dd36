/*
 * Checks how host::read_command_line sorts arguments into a start directory, a tail of what is
 * left, and a request to run, show help or version, or refuse. The fixture moves the whole process
 * into a temporary tree, so relative arguments such as "usb" are looked up there, and moves it
 * back after each test. Accepted lines are compared by start directory and tail, refused ones by
 * the exact problem text.
 */
#include "platform/host/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using host::CommandLine;
using host::Request;

// Reads a command line with the working directory inside a temporary tree holding the
// directories "usb" and "--odd" and the file "notes.txt".
class HostCommandLine : public testing::Test {
  protected:
    void SetUp() override {
        dir.make_dir("usb");
        dir.make_dir("--odd");
        dir.write_file("notes.txt", "");
        // Start directories are expected with links resolved, and the temporary directory's own
        // path may run through a link, so root has to be the resolved form for the string
        // comparisons to hold.
        char resolved[PATH_MAX];
        ASSERT_NE(realpath(dir.path().c_str(), resolved), nullptr);
        root = resolved;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
    // Runs before the member dir is destroyed, so the process has left the tree by then and the
    // next test starts from the old directory.
    void TearDown() override { EXPECT_EQ(chdir(previous), 0); }

    support::TempDir dir;
    std::string root;  // the temporary tree with links resolved
    char previous[PATH_MAX] = {};
};

TEST_F(HostCommandLine, ADirectoryIsTheStartAndLeavesTheTailEverythingElse) {
    struct Case {
        std::vector<std::string> args;
        std::string start;  // below root; "-" for none
        std::vector<std::string> tail;
    };
    // The bare name "missing" stays in the tail, and so do switches with a second slash such as
    // "/m/r". "usb/.." resolves to the tree itself, hence the empty start. "--" is dropped and
    // lets "--odd" be read as a directory instead of an unknown option.
    const Case cases[] = {
        {{}, "-", {}},
        {{"/m"}, "-", {"/m"}},
        {{"usb"}, "usb", {}},
        {{"./usb/", "/m", "/ec:\\ed.exe"}, "usb", {"/m", "/ec:\\ed.exe"}},
        {{"/r", "usb/.."}, "", {"/r"}},
        {{"missing", "/mx"}, "-", {"missing", "/mx"}},
        {{"/m/r", "/E/usr/local/bin/myed", "/Evi"}, "-", {"/m/r", "/E/usr/local/bin/myed", "/Evi"}},
        {{"/H", "/e"}, "-", {"/H", "/e"}},
        {{"--", "--odd"}, "--odd", {}},
        {{"-x", ""}, "-", {"-x", ""}},
    };
    for (const Case& c : cases) {
        CommandLine line = host::read_command_line(c.args);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(line.request, Request::run) << label;
        // Three readings of c.start: "-" expects an empty start directory, "" expects root itself,
        // and "usb" expects root + "/usb".
        std::string start = c.start == "-" ? "" : c.start.empty() ? root : root + "/" + c.start;
        EXPECT_EQ(line.start_directory, start) << label;
        EXPECT_EQ(line.tail, c.tail) << label;
    }
}

TEST_F(HostCommandLine, AnAbsoluteDirectoryStartsThereWithLinksResolved) {
    // The argument goes through both the unresolved temporary path and the link "stick"; the
    // expected root + "/usb" shows that both are resolved.
    ASSERT_EQ(symlink((root + "/usb").c_str(), (root + "/stick").c_str()), 0);
    CommandLine line = host::read_command_line({dir.path() + "/stick", "/M"});
    EXPECT_EQ(line.start_directory, root + "/usb");
    EXPECT_EQ(line.tail, std::vector<std::string>{"/M"});
}

TEST_F(HostCommandLine, HelpAndVersionWinWhereverTheyStand) {
    // The last line puts "--help" behind a directory and a switch, so reading may not settle on a
    // run before all arguments are seen.
    const std::vector<std::string> help[] = {{"--help"}, {"-h"}, {"/?"}, {"usb", "/m", "--help"}};
    for (const std::vector<std::string>& args : help)
        EXPECT_EQ(host::read_command_line(args).request, Request::help) << args.back();
    EXPECT_EQ(host::read_command_line({"/r", "--version"}).request, Request::version);
    // After "--" they are plain arguments.
    CommandLine line = host::read_command_line({"--", "--help", "/?"});
    EXPECT_EQ(line.request, Request::run);
    EXPECT_EQ(line.tail, (std::vector<std::string>{"--help", "/?"}));
}

TEST_F(HostCommandLine, RefusesWhatIsPlainlyAHostPathButNoDirectory) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // A slash makes the difference for a missing relative name: "usb/gone" is refused here, while
    // plain "missing" goes to the tail. An existing file is refused even as a bare name. With two
    // missing paths the first is reported, and "--" does not exempt a path from the check.
    const Case cases[] = {
        {{"notes.txt"}, "notes.txt: not a directory"},
        {{"usb", dir.path() + "/notes.txt"}, dir.path() + "/notes.txt: not a directory"},
        {{"/nonexistent"}, "/nonexistent: no such directory"},
        {{"/m", "/Xyz"}, "/Xyz: no such directory"},
        {{"usb/gone"}, "usb/gone: no such directory"},
        {{"./gone"}, "./gone: no such directory"},
        {{"/media/gone", "/m"}, "/media/gone: no such directory"},
        {{"/Eed", "/missing/dir", "/also/missing"}, "/missing/dir: no such directory"},
        {{"--", "/nonexistent"}, "/nonexistent: no such directory"},
    };
    for (const Case& c : cases) {
        CommandLine line = host::read_command_line(c.args);
        EXPECT_EQ(line.request, Request::refuse) << c.problem;
        EXPECT_EQ(line.problem, c.problem);
        // Help is suggested for an unknown option, not for a path that fails to name a directory.
        EXPECT_FALSE(line.suggest_help) << c.problem;
    }
    // Help and version still win.
    EXPECT_EQ(host::read_command_line({"/nonexistent", "--help"}).request, Request::help);
    EXPECT_EQ(host::read_command_line({"notes.txt", "--version"}).request, Request::version);
}

TEST_F(HostCommandLine, RefusesAnUnknownLongOptionAndASecondDirectory) {
    CommandLine unknown = host::read_command_line({"usb", "--colour"});
    EXPECT_EQ(unknown.request, Request::refuse);
    EXPECT_EQ(unknown.problem, "unknown option '--colour'");
    EXPECT_TRUE(unknown.suggest_help);
    // "." is a directory too, so it collides with "usb" although a switch stands between them; the
    // message quotes both as typed, not resolved.
    CommandLine two = host::read_command_line({"usb", "/m", "."});
    EXPECT_EQ(two.request, Request::refuse);
    EXPECT_EQ(two.problem, "one start directory only: 'usb' and '.'");
}

}  // namespace
