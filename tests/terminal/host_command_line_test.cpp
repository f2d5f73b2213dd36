// The host options of the built program, with standard output a pipe and no terminal at all.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "terminal/tmux_driver.h"

namespace {

// Runs the program with the arguments under /bin/sh, standard input from /dev/null; gives what
// the given stream showed, then "exit N".
std::string run_trelm(const std::string& arguments, const std::string& stream = "stdout") {
    std::string redirect = stream == "stdout" ? " 2>/dev/null" : " 2>&1 >/dev/null";
    return tmux_driver::run(
        {"/bin/sh", "-c",
         "'" TRELM_BINARY "' " + arguments + " </dev/null" + redirect + "; echo \"exit $?\""});
}

TEST(HostOptions, HelpGoesToAPipeAndEndsWithStatusZero) {
    std::string help = run_trelm("--help");
    EXPECT_EQ(help.rfind("Usage: trelm [DIRECTORY] [/M] [/R] [/H] [/Epath]\n", 0), 0u) << help;
    EXPECT_NE(help.find("  TRELM_LASTDIR    a file that Quit writes the last directory to"),
              std::string::npos);
    EXPECT_NE(help.find("  F9               mark or unmark the current file\n"), std::string::npos);
    EXPECT_EQ(help.substr(help.size() - 7), "exit 0\n");
    EXPECT_EQ(run_trelm("-h"), help);
    EXPECT_EQ(run_trelm("/m '/?'"), help);
    for (std::size_t from = 0, end; (end = help.find('\n', from)) != std::string::npos;
         from = end + 1)
        EXPECT_LE(end - from, 79u) << help.substr(from, end - from);
}

TEST(HostOptions, VersionIsOneLine) {
    EXPECT_EQ(run_trelm("--version"), "trelm " TRELM_VERSION "\nexit 0\n");
}

TEST(HostOptions, AnUnknownLongOptionIsRefusedWithStatusTwo) {
    EXPECT_EQ(run_trelm("--colour", "stderr"),
              "trelm: unknown option '--colour'\n"
              "Try 'trelm --help' for more information.\n"
              "exit 2\n");
    EXPECT_EQ(run_trelm("--colour"), "exit 2\n");
}

TEST(HostOptions, AStartDirectoryThatIsNoneIsRefusedBeforeTheTerminalIsTouched) {
    support::TempDir dir;
    dir.write_file("todo.txt", "milk\n");
    std::string in_dir = "cd '" + dir.path() + "' && ";
    // Standard input is no terminal either: the directory is refused first, and the screen is
    // never drawn (standard output stays empty).
    EXPECT_EQ(run_trelm("/nonexistent", "stderr"),
              "trelm: /nonexistent: no such directory\nexit 2\n");
    EXPECT_EQ(run_trelm("/nonexistent"), "exit 2\n");
    EXPECT_EQ(tmux_driver::run({"/bin/sh", "-c",
                                in_dir + "'" TRELM_BINARY "' /m todo.txt </dev/null 2>&1; "
                                         "echo \"exit $?\""}),
              "trelm: todo.txt: not a directory\nexit 2\n");
    EXPECT_EQ(run_trelm("'" + dir.path() + "/gone/deeper'", "stderr"),
              "trelm: " + dir.path() + "/gone/deeper: no such directory\nexit 2\n");
    // Options stay options and reach the terminal's own refusal.
    for (const char* options : {"/m", "/Evi", "/E/usr/local/bin/myed", "/r/h"})
        EXPECT_EQ(run_trelm(options, "stderr"), "trelm: standard input is not a terminal\nexit 1\n")
            << options;
}

}  // namespace
