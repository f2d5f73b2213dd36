// Delete on real files: the scope, the questions, the list shrinking in place, and what stays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::bottom_row;
using support::check;
using support::keys;
using support::TestMachine;

// The names shown on the left window's first lines, as "A.TXT" without padding.
std::string shown(const TestMachine& m, int line) {
    // An entry is a fixed column of eight characters for the name, one blank and three for the
    // extension. "A        TXT" splits into "A" and "TXT" and gives "A.TXT"; a blank extension
    // gives the bare name, so SUB has no dot, and a blank line gives an empty string.
    std::string entry = support::entry_name(m, 1, line);
    std::string name = support::trimmed(entry.substr(0, 8));
    std::string ext = support::trimmed(entry.substr(9));
    return ext.empty() ? name : name + "." + ext;
}

// F9 marks the entry and moves one line down, so after Down four presses mark B to E and leave A
// out. D.TXT is read-only: the host would let it be unlinked, as that depends on the directory's
// permissions, so the refusal has to come from the program. E.TXT, which follows it, must still
// go.
TEST(Delete, MarkedFilesGoAndARefusedOneStaysMarked) {
    TestMachine m;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT"}) {
        m.dir.write_file(name, name);
    }
    chmod(m.dir.at("D.TXT").c_str(), 0444);
    std::vector<std::string> lines;
    // The script is built before it runs, so the bottom row is read inside a check. Each use of
    // look adds one line, in the order of the script.
    auto look = check([&] { lines.push_back(bottom_row(m)); });
    m.run({keys({"Down", "F9", "F9", "F9", "F9", "D"}), look, keys({"M"}), look, keys({"y"}), look,
           keys({"x"}), check([&] {
               EXPECT_EQ(shown(m, 0), "A.TXT");
               EXPECT_EQ(shown(m, 1), "D.TXT");
               EXPECT_EQ(shown(m, 2), "");
               EXPECT_EQ(m.attribute(3, 3) & 0x70, 0x70);  // D stays marked
               EXPECT_EQ(m.cursor_row(), 2);               // on the first entry
           }),
           keys({"Q"})});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 28), "Marked entries              ");
    EXPECT_EQ(lines[1], " Delete   4 marked items from C:\\ ?");
    EXPECT_EQ(lines[2], " Can't delete D.TXT  Press any key to continue");
    EXPECT_TRUE(m.dir.exists("A.TXT"));
    EXPECT_TRUE(m.dir.exists("D.TXT"));
    for (const char* gone : {"B.TXT", "C.TXT", "E.TXT"}) EXPECT_FALSE(m.dir.exists(gone)) << gone;
}

TEST(Delete, AllTakesEveryFileAndLeavesTheDirectories) {
    TestMachine m;
    m.dir.make_dir("SUB");
    m.dir.write_file("A.TXT", "a");
    m.dir.write_file("B.TXT", "b");
    std::string question;
    // Directories are listed first, so Down leaves SUB for A.TXT; on SUB, D would ask about the
    // directory at once without a scope bar. With nothing marked the bar has no item for marked
    // entries. Small letters work like capitals.
    m.run({keys({"Down", "d"}),
           check([&] { EXPECT_EQ(bottom_row(m), "Current entry              All"); }), keys({"a"}),
           check([&] { question = bottom_row(m); }), keys({"Y"}), check([&] {
               EXPECT_EQ(shown(m, 0), "SUB");
               EXPECT_EQ(shown(m, 1), "");
           }),
           keys({"Q"})});
    EXPECT_EQ(question, " Delete ALL items from C:\\ ?");
    EXPECT_TRUE(m.dir.exists("SUB"));
    EXPECT_FALSE(m.dir.exists("A.TXT"));
    EXPECT_FALSE(m.dir.exists("B.TXT"));
}

TEST(Delete, TheCurrentFileGivesItsLineToTheNextEntry) {
    TestMachine m;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"}) m.dir.write_file(name, name);
    std::string question;
    m.run({keys({"Down", "Down", "D", "Enter"}), check([&] { question = bottom_row(m); }),
           keys({"y"}), check([&] {
               EXPECT_EQ(shown(m, 2), "D.TXT");
               EXPECT_EQ(m.cursor_row(), 4);
           }),
           // The last entry: the pointer goes one line up, onto the new last entry.
           keys({"D", "C", "y"}), check([&] {
               EXPECT_EQ(shown(m, 2), "");
               EXPECT_EQ(m.cursor_row(), 3);
               EXPECT_EQ(m.character(3, 2), 0x10);  // the pointer
           }),
           keys({"Down", "Up", "D", "C", "y"}), check([&] { EXPECT_EQ(shown(m, 0), "B.TXT"); }),
           keys({"Q"})});
    EXPECT_EQ(question, " Delete C:\\C.TXT ?");
    EXPECT_TRUE(m.dir.exists("B.TXT"));
    for (const char* gone : {"A.TXT", "C.TXT", "D.TXT"}) EXPECT_FALSE(m.dir.exists(gone)) << gone;
}

TEST(Delete, RefusalsAndNoAnswersChangeNothing) {
    TestMachine m;
    m.dir.write_file("LOCKED.TXT", "kept");
    chmod(m.dir.at("LOCKED.TXT").c_str(), 0444);
    std::vector<std::string> lines;
    auto look = check([&] { lines.push_back(bottom_row(m)); });
    // Esc leaves the scope bar and n declines the question, both without a message. The y meets
    // the read-only file, and x dismisses the refusal. A single entry gets another wording than a
    // refused file of a marked set.
    m.run({keys({"D", "Esc"}), keys({"D", "C"}), look, keys({"n", "D", "C", "y"}), look,
           keys({"x"}), check([&] { EXPECT_EQ(shown(m, 0), "LOCKED.TXT"); }), keys({"Q"})});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         " Delete C:\\LOCKED.TXT ?",
                         " Sorry, this one will not go...  Press any key to continue"}));
    EXPECT_EQ(m.dir.read_file("LOCKED.TXT"), "kept");
}

// A directory is only deleted as the current entry, with no scope bar even while files are
// marked, and only when it is empty; the name without extension is asked with its dot.
TEST(Delete, ADirectoryOnlyAsTheCurrentEntryAndOnlyWhenEmpty) {
    TestMachine m;
    m.dir.make_dir("EMPTY");
    m.dir.write_file("FULL/INSIDE.TXT", "x");
    m.dir.write_file("Z.TXT", "z");
    std::vector<std::string> lines;
    auto look = check([&] { lines.push_back(bottom_row(m)); });
    // The list is EMPTY, FULL, Z.TXT. Z.TXT is marked, then Home returns to EMPTY, so D has to ask
    // about the directory although a mark exists. Z.TXT still being there at the end shows that
    // the mark did not widen the deletion.
    m.run({keys({"Down", "Down", "F9", "Home", "D"}), look, keys({"y"}), check([&] {
               EXPECT_EQ(shown(m, 0), "FULL");
               EXPECT_EQ(m.cursor_row(), 2);
           }),
           keys({"D"}), look, keys({"y"}), look, keys({"x", "Q"})});
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  " Delete C:\\EMPTY. Directory ?", " Delete C:\\FULL. Directory ?",
                  " Sorry, this directory must contain files...  Press any key to continue"}));
    EXPECT_FALSE(m.dir.exists("EMPTY"));
    EXPECT_EQ(m.dir.read_file("FULL/INSIDE.TXT"), "x");
    EXPECT_TRUE(m.dir.exists("Z.TXT"));
}

// A: is the read-only tree @/RO; C: reaches it as C:\RO and through the directory link C:\WAY.
// Either way its file stays.
TEST(Delete, AFileOfAReadOnlyDriveStaysHoweverItIsReached) {
    // OLD.TXT has no protection of its own, so the refusal must come from the read-only mapping of
    // A:, though the path typed is on C:. For WAY this means following the link to where the file
    // really lies, while the question still shows the path as typed. The two Downs pass "." and
    // "..".
    for (const std::string road : {"RO", "WAY"}) {
        SCOPED_TRACE(road);
        TestMachine m({.drives = "A=@/RO,ro"});
        m.dir.write_file("RO/OLD.TXT", "old");
        ASSERT_EQ(symlink(m.dir.at("RO").c_str(), m.dir.at("WAY").c_str()), 0);
        std::vector<std::string> lines;
        auto look = check([&] { lines.push_back(bottom_row(m)); });
        m.run({keys({"F6", "\\" + road, "Enter", "Down", "Down", "D", "C"}), look, keys({"y"}),
               look, keys({"x", "Q"})});
        EXPECT_EQ(lines, (std::vector<std::string>{
                             " Delete C:\\" + road + "\\OLD.TXT ?",
                             " Sorry, this one will not go...  Press any key to continue"}));
        EXPECT_EQ(m.dir.read_file("RO/OLD.TXT"), "old");
    }
}

TEST(Delete, EmptyListDoesNothing) {
    TestMachine m;
    m.dir.write_file("ONLY.TXT", "x");
    // The first D empties the list. The second must open neither a scope bar nor a question, or
    // the Q after it would be taken as an answer and the program would not quit.
    m.run({keys({"D", "C", "y"}), check([&] { EXPECT_EQ(shown(m, 0), ""); }), keys({"D"}),
           check([&] { EXPECT_EQ(bottom_row(m).substr(0, 11), "cLearmarks "); }), keys({"Q"})});
    EXPECT_FALSE(m.dir.exists("ONLY.TXT"));
}

}  // namespace
