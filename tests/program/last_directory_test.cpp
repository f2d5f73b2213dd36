// Quit leaves the DOS current directory for the user's shell in the TRELM_LASTDIR file.
#include <gtest/gtest.h>

#include <string>

#include "dos/services.h"
#include "support/temp_dir.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::TestMachine;

// Changes the DOS current directory as a command of the running program would.
support::Step change_to(const std::string& path) {
    // The path is captured by value because the step runs later, inside run(), when the caller's
    // temporary string is gone.
    return check([path] { ASSERT_TRUE(dos::dos_change_directory(path)); });
}

// The file gets a host path in the host's own letter case, so C:\PROJ\SUB is written as /proj/sub
// below the machine's directory. With /r the directory the program started in is written instead,
// whatever DOS was left in.
TEST(LastDirectory, QuitWritesWhereDosWasLeftOrTheStartWithReturnOption) {
    support::TempDir shell;
    struct Case {
        std::vector<std::string> args;
        std::string expected;  // below the machine's directory
    };
    for (const Case& c : {Case{{}, "/proj/sub"}, Case{{"/r"}, "/proj"}}) {
        std::string file = shell.at("lastdir");
        TestMachine m({.args = c.args, .start_subdir = "proj", .last_directory_file = file});
        m.dir.write_file("proj/sub/A.TXT", "a");
        m.dir.write_file("proj/B.TXT", "b");
        m.run({change_to("C:\\PROJ\\SUB"), keys({"Q"})});
        EXPECT_EQ(shell.read_file("lastdir"), m.dir.path() + c.expected) << c.expected;
    }
}

// The comparison is exact: neither the tail of the older text nor its newline may survive, as they
// could if the file were appended to or not cut short.
TEST(LastDirectory, ReplacesWhatAnOlderRunLeft) {
    support::TempDir shell;
    shell.write_file("lastdir", "/an/older/and/much/longer/directory\n");
    TestMachine m({.last_directory_file = shell.at("lastdir")});
    m.dir.write_file("A.TXT", "a");
    m.run(keys({"Q"}));
    EXPECT_EQ(shell.read_file("lastdir"), m.dir.path());
}

// The directory "missing" is never made, so the file cannot be created. Q must still end the
// program, and the problem is kept for reading after run() as the path followed by the system's
// error text.
TEST(LastDirectory, AFileThatCannotBeWrittenIsReportedAfterANormalEnd) {
    support::TempDir shell;
    std::string file = shell.at("missing/lastdir");
    TestMachine m({.last_directory_file = file});
    m.dir.write_file("A.TXT", "a");
    m.run(keys({"Q"}));
    EXPECT_FALSE(m.front.ran_out);
    EXPECT_EQ(m.machine.files.last_directory_problem(), file + ": No such file or directory");
}

}  // namespace
