// Texts typed at a path prompt: which are host paths, and the DOS path a drive gives them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host_tree.h"

namespace files_test {
namespace {

using files::TypedPath;

struct TypedCase {
    std::string text;
    TypedPath reading;
    std::string dos;  // for a host path on a drive
};

TEST(TypedPaths, HostPathsTakeTheLongestRootAndEverythingElseIsDos) {
    HostTree tree;
    tree.dir("work");
    tree.dir("work/sub");
    tree.dir("Long Directory");
    tree.file("work/notes.txt", "n");
    HostTree elsewhere;
    Disk machine(tree, "D=" + tree.at("work/sub"), "work");
    ASSERT_EQ(symlink(tree.at("work").c_str(), elsewhere.at("link").c_str()), 0);
    const TypedCase cases[] = {
        {tree.path(), TypedPath::host_on_drive, "C:\\"},
        {tree.at("work"), TypedPath::host_on_drive, "C:\\WORK"},
        {tree.at("work/"), TypedPath::host_on_drive, "C:\\WORK"},
        {tree.at("work//./sub/.."), TypedPath::host_on_drive, "C:\\WORK"},
        {tree.at("work/notes.txt"), TypedPath::host_on_drive, "C:\\WORK\\NOTES.TXT"},
        {tree.at("Long Directory"), TypedPath::host_on_drive, "C:\\LONGDI~1"},
        {tree.at("work/sub"), TypedPath::host_on_drive, "D:\\"},
        // A new last component keeps its letters as typed; DOS reads them.
        {tree.at("work/New Dir"), TypedPath::host_on_drive, "C:\\WORK\\New Dir"},
        {tree.at("work/sub/new.txt"), TypedPath::host_on_drive, "D:\\new.txt"},
        // Through a link outside every drive to a directory on one.
        {elsewhere.at("link"), TypedPath::host_on_drive, "C:\\WORK"},
        // A final slash asks the host for a directory: a file there reads as a new name, which
        // DOS then refuses as a directory.
        {tree.at("work/notes.txt/"), TypedPath::host_on_drive, "C:\\WORK\\notes.txt"},
        {elsewhere.path(), TypedPath::host_on_no_drive, ""},
        {elsewhere.at("new"), TypedPath::host_on_no_drive, ""},
        {"/", TypedPath::dos, ""},
        {"//", TypedPath::dos, ""},
        {"/WORK", TypedPath::dos, ""},
        {"/WORK/SUB", TypedPath::dos, ""},
        {"/no/such/place", TypedPath::dos, ""},
        {"work", TypedPath::dos, ""},
        {"C:\\WORK", TypedPath::dos, ""},
        {"", TypedPath::dos, ""},
    };
    for (const TypedCase& c : cases) {
        std::string dos;
        EXPECT_EQ(machine.disk.typed_path(c.text, dos), c.reading) << c.text;
        if (c.reading == TypedPath::host_on_drive) {
            EXPECT_EQ(dos, c.dos) << c.text;
        }
    }
}

// "/tmp" is the host's, on no drive here; once C:\TMP exists, DOS knows the text and takes it.
TEST(TypedPaths, AHostPathOnNoDriveThatDosKnowsIsDos) {
    HostTree tree;
    Disk machine(tree);
    std::string dos;
    EXPECT_EQ(machine.disk.typed_path("/tmp", dos), TypedPath::host_on_no_drive);
    tree.dir("tmp");
    EXPECT_EQ(machine.disk.typed_path("/tmp", dos), TypedPath::dos);
    EXPECT_EQ(machine.disk.typed_path("/TMP", dos), TypedPath::dos);
}

// Eight levels of eight letters make a DOS directory of 72 characters: held, but too deep.
TEST(TypedPaths, AHostPathBeyondTheDosLimitIsTooDeep) {
    HostTree tree;
    std::string below;
    for (int level = 0; level < 8; ++level) {
        below += (below.empty() ? "" : "/") + std::string("abcdefgh");
        tree.dir(below);
    }
    Disk machine(tree);
    std::string dos;
    EXPECT_EQ(machine.disk.typed_path(tree.at(below), dos), TypedPath::host_too_deep);
    EXPECT_EQ(machine.disk.typed_path(tree.at(below + "/new"), dos), TypedPath::host_too_deep);
    std::string seven = below.substr(0, below.rfind('/'));
    EXPECT_EQ(machine.disk.typed_path(tree.at(seven), dos), TypedPath::host_on_drive);
    EXPECT_EQ(dos.size(), 2u + 7 * 9);
}

}  // namespace
}  // namespace files_test
