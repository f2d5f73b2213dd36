// The environment block: COMSPEC and PATH in DOS form, and host paths back from DOS paths.
#include <gtest/gtest.h>

#include <string>

#include "host_tree.h"
#include "support/host_environment.h"

namespace files_test {
namespace {

using support::ScopedVariable;

// Built from the whole range, the string keeps the NULs that separate the variables, so
// comparisons cover them too.
std::string block_text(const std::vector<uint8_t>& block) {
    return std::string(block.begin(), block.end());
}

// A text with its NULs, from a literal.
template <size_t N>
std::string with_nuls(const char (&text)[N]) {
    // N counts the literal's own terminator, which is left off. Passing the length keeps the NULs
    // inside, where a plain C string would end at the first.
    return std::string(text, N - 1);
}

TEST(EnvironmentBlock, ComspecAndPathInDosForm) {
    HostTree tree;
    tree.dir("bin");
    tree.dir("Program Tools");
    tree.file("bin/my shell", "#!/bin/sh");
    ScopedVariable shell("SHELL", tree.at("bin/my shell"));
    // Only bin and Program Tools survive. The entry on no drive, the relative one and the empty
    // one are dropped, and the second bin is not repeated.
    ScopedVariable path("PATH", tree.at("bin") + ":/nowhere/else:relative:" +
                                    tree.at("Program Tools") + "::" + tree.at("bin"));
    Disk machine(tree);
    // One NUL ends each variable and one more ends the block, hence the two at the end.
    EXPECT_EQ(block_text(machine.disk.environment_block()),
              with_nuls("COMSPEC=C:\\BIN\\MYSHEL~1\0PATH=C:\\BIN;C:\\PROGRA~1\0\0"));
}

TEST(EnvironmentBlock, PathEntriesThatNameFilesAreLeftOut) {
    HostTree tree;
    tree.dir("bin");
    tree.file("deep.txt", "x");
    ScopedVariable path(
        "PATH", tree.at("deep.txt") + "/:" + tree.at("deep.txt") + ":" + tree.at("bin") + "/");
    Disk machine(tree);
    std::string text = block_text(machine.disk.environment_block());
    // The NUL in the searched text makes bin the only entry: nothing may stand before it or follow
    // it.
    EXPECT_NE(text.find(with_nuls("PATH=C:\\BIN\0")), std::string::npos) << text;
    std::string dos;
    // A trailing slash asks for a directory, so the file has no DOS path in that form, though it
    // has one without the slash.
    EXPECT_FALSE(machine.disk.dos_path(tree.at("deep.txt") + "/", dos)) << dos;
    ASSERT_TRUE(machine.disk.dos_path(tree.at("deep.txt"), dos));
    EXPECT_EQ(dos, "C:\\DEEP.TXT");
}

TEST(EnvironmentBlock, ShellOffTheDrivesFallsBackToBinSh) {
    HostTree tree;
    ScopedVariable shell("SHELL", "/nonexistent/shell");
    ScopedVariable path("PATH", "/usr/bin");
    files::Files disk;
    std::string message;
    // C: is the host's root here, so /bin/sh can be named in DOS form once the shell in SHELL is
    // not found.
    ASSERT_TRUE(disk.configure("", tree.path(), message));
    std::string text = block_text(disk.environment_block());
    EXPECT_EQ(text, with_nuls("COMSPEC=C:\\BIN\\SH\0PATH=C:\\USR\\BIN\0\0"));
}

TEST(EnvironmentBlock, AShellOnNoDriveIsNamedByItsHostPath) {
    HostTree tree;
    ScopedVariable shell("SHELL", "/bin/sh");
    ScopedVariable path("PATH", "/usr/bin");
    // Neither /bin/sh nor /usr/bin lies on a mapped drive. The shell keeps its host path, while
    // PATH loses its entry but stays in the block.
    Disk machine(tree);
    EXPECT_EQ(block_text(machine.disk.environment_block()),
              with_nuls("COMSPEC=/bin/sh\0PATH=\0\0"));
}

TEST(HostPaths, DosPathsTranslateBackToTheHost) {
    HostTree tree;
    tree.dir("Long Directory");
    tree.file("Long Directory/file.txt");
    Disk machine(tree);
    std::string host;
    ASSERT_TRUE(machine.disk.host_path("C:\\LONGDI~1\\FILE.TXT", host));
    EXPECT_EQ(host, tree.at("Long Directory/file.txt"));
    // The last component need not exist: it becomes a lower-case host name in the directory found
    // through its alias. A missing directory before it, as in the MISSING case below, makes the
    // translation fail.
    ASSERT_TRUE(machine.disk.host_path("C:\\LONGDI~1\\NEW.TXT", host));
    EXPECT_EQ(host, tree.at("Long Directory/new.txt"));
    ASSERT_TRUE(machine.disk.host_path("C:\\LONGDI~1\\..", host));
    EXPECT_EQ(host, tree.path());
    EXPECT_FALSE(machine.disk.host_path("C:\\MISSING\\X.TXT", host));
    EXPECT_FALSE(machine.disk.host_path("M:\\X.TXT", host));
    std::string dos;
    ASSERT_TRUE(machine.disk.dos_path(tree.at("Long Directory/file.txt"), dos));
    EXPECT_EQ(dos, "C:\\LONGDI~1\\FILE.TXT");
}

}  // namespace
}  // namespace files_test
