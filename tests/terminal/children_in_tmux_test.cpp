// Child programs and the dumps in a real terminal: the user drops into a shell and makes a
// file, each child on a clear screen, finds the commands of their own PATH there, edits a file
// with the editor named by /E or by EDITOR, pages through a text file, and after Quit finds its
// shell going on below the last child screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/tmux_driver.h"
#include "terminal/tmux_test.h"

namespace {

namespace fs = std::filesystem;

class ChildrenInTmux : public tmux_driver::TmuxTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_root("trelm-children-"));
        drive = root / "drive";
        fs::create_directories(drive / "TOOLS");
        std::ofstream notes(drive / "NOTES.TXT");
        for (int i = 1; i <= 30; ++i) notes << "note line " << i << "\r\n";
        notes.close();
        std::ofstream(drive / "TOOLS" / "ED.SH") << "#!/bin/sh\necho \"edited by $0\" >>\"$1\"\n";
        fs::permissions(drive / "TOOLS" / "ED.SH", fs::perms::owner_all);
    }

    // Starts the program with the options, after the given host variables.
    void start(const std::string& options, const std::string& variables = "") {
        std::string command =
            "exec env -u VISUAL -u EDITOR LANG=C.UTF-8 SHELL=/bin/sh "
            "PS1='child$ ' TRELM_DRIVES='C=" +
            drive.string() + "' " + variables + " '" TRELM_BINARY "' " + options;
        ASSERT_TRUE(tmux_driver::start(pane, root.string(), drive.string(), command));
        ASSERT_TRUE(tmux_driver::wait_for(pane, "Quit")) << tmux_driver::capture(pane);
    }

    fs::path drive;
};

TEST_F(ChildrenInTmux, ShellMakesAFileThatTheRebuiltWindowLists) {
    start("");
    ASSERT_TRUE(step({"S"}, "child$")) << tmux_driver::capture(pane);
    EXPECT_EQ(tmux_driver::capture(pane).find("TRELM.EXE"), std::string::npos);
    ASSERT_TRUE(step({"echo hello >made.txt; exit", "Enter"}, "Press any key to continue"))
        << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"Enter"}, "MADE     TXT")) << tmux_driver::capture(pane);
    EXPECT_TRUE(tmux_driver::wait_for(pane, "Quit"));
    EXPECT_EQ(tmux_driver::read_file((drive / "made.txt").string()), "hello\n");
}

// After Quit the shell goes on below the child's last screen, which stays as it was left.
TEST_F(ChildrenInTmux, AfterAChildAndQuitTheShellGoesOnBelowTheChildsScreen) {
    std::string command =
        "env LANG=C.UTF-8 SHELL=/bin/sh PS1='child$ ' TRELM_DRIVES='C=" + drive.string() +
        "' '" TRELM_BINARY "'; echo back in the shell; " + "exec sleep 600";
    ASSERT_TRUE(tmux_driver::start(pane, root.string(), drive.string(), command));
    ASSERT_TRUE(tmux_driver::wait_for(pane, "Quit")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"S"}, "child$")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"echo hello; exit", "Enter"}, "Press any key to continue"))
        << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"Enter"}, "Quit")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"q"}, "back in the shell")) << tmux_driver::capture(pane);
    std::vector<std::string> rows = screen();
    auto message = std::find(rows.begin(), rows.end(), "    Press any key to continue");
    ASSERT_NE(message, rows.end()) << tmux_driver::capture(pane);
    ASSERT_NE(message + 1, rows.end());
    EXPECT_EQ(message[1], "back in the shell") << tmux_driver::capture(pane);
}

// Each child starts on a clear screen with the cursor at its top left, not below the earlier
// children's output, and the message after it stands on the line below what it wrote.
TEST_F(ChildrenInTmux, EachChildStartsOnAClearScreen) {
    start("");
    for (const std::string word : {"first", "second"}) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(step({"S"}, "child$")) << tmux_driver::capture(pane);
        std::vector<std::string> rows = screen();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], "child$") << tmux_driver::capture(pane);
        EXPECT_EQ(std::count(rows.begin() + 1, rows.end(), ""), rows.end() - rows.begin() - 1)
            << tmux_driver::capture(pane);
        ASSERT_TRUE(step({"echo " + word + "; exit", "Enter"}, "Press any key to continue"))
            << tmux_driver::capture(pane);
        rows = screen();
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0], "child$ echo " + word + "; exit");
        EXPECT_EQ(rows[1], word);
        EXPECT_EQ(rows[2], "    Press any key to continue") << tmux_driver::capture(pane);
        ASSERT_TRUE(step({"Enter"}, "Quit")) << tmux_driver::capture(pane);
    }
}

TEST_F(ChildrenInTmux, EditRunsTheEditorOnTheCurrentFile) {
    start("'/Ec:\\tools\\ed.sh'");
    // TOOLS comes first, NOTES.TXT second.
    ASSERT_TRUE(step({"Down", "E"}, "Press any key to continue")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"Enter"}, "Quit"));
    std::string text = tmux_driver::read_file((drive / "NOTES.TXT").string());
    EXPECT_NE(text.find("note line 30\r\nedited by " + (drive / "TOOLS" / "ED.SH").string()),
              std::string::npos)
        << text;
}

// The /E text arrives upper-cased; a host path in it still finds its editor.
TEST_F(ChildrenInTmux, EditFindsTheEditorsHostPathWhateverItsCase) {
    fs::create_directories(root / "Bin");
    std::ofstream(root / "Bin" / "myEd") << "#!/bin/sh\necho \"edited by myEd\" >>\"$1\"\n";
    fs::permissions(root / "Bin" / "myEd", fs::perms::owner_all);
    start("'/E" + (root / "Bin" / "myEd").string() + "'");
    ASSERT_TRUE(step({"Down", "E"}, "Press any key to continue")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"Enter"}, "Quit"));
    std::string text = tmux_driver::read_file((drive / "NOTES.TXT").string());
    EXPECT_NE(text.find("note line 30\r\nedited by myEd\n"), std::string::npos) << text;
}

// Without /E, Edit opens the file in the editor EDITOR names, read as the shell reads it.
TEST_F(ChildrenInTmux, EditRunsTheUsersOwnEditor) {
    fs::create_directories(root / "bin");
    std::ofstream(root / "bin" / "my ed")
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"" << (root / "edited").string() << "\"\n";
    fs::permissions(root / "bin" / "my ed", fs::perms::owner_all);
    std::ofstream(drive / "My Notes.txt") << "notes\n";
    start("", "EDITOR='\"" + (root / "bin" / "my ed").string() + "\" --wait'");
    // TOOLS comes first, then MYNOTE~1.TXT.
    ASSERT_TRUE(step({"Down"}, "MYNOTE~1 TXT")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"E"}, "Press any key to continue")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"Enter"}, "Quit"));
    EXPECT_EQ(tmux_driver::read_file((root / "edited").string()),
              "--wait\n" + (drive / "My Notes.txt").string() + "\n");
}

// A Shell on a drive that holds one directory of the user's PATH still has the rest of it.
TEST_F(ChildrenInTmux, AShellHasTheUsersWholePath) {
    start("", "PATH=\"" + (drive / "TOOLS").string() + ":$PATH\"");
    ASSERT_TRUE(step({"S"}, "child$")) << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"{ command -v rm; command -v ED.SH; } >found.txt; exit", "Enter"},
                     "Press any key to continue"))
        << tmux_driver::capture(pane);
    ASSERT_TRUE(step({"Enter"}, "Quit"));
    std::string found = tmux_driver::read_file((drive / "found.txt").string());
    EXPECT_NE(found.find("/rm\n"), std::string::npos) << found;
    EXPECT_NE(found.find((drive / "TOOLS" / "ED.SH").string() + "\n"), std::string::npos) << found;
}

TEST_F(ChildrenInTmux, ViewPagesThroughATextFile) {
    start("");
    ASSERT_TRUE(step({"Down", "V"}, "Hex Dump"));
    ASSERT_TRUE(step({"t"}, "note line 20")) << tmux_driver::capture(pane);
    std::string page = tmux_driver::capture(pane);
    EXPECT_NE(page.find("C:\\NOTES.TXT"), std::string::npos) << page;
    EXPECT_NE(page.find("PgDn  - page down or space      Esc  - abort"), std::string::npos);
    EXPECT_EQ(page.find("note line 21"), std::string::npos) << page;
    ASSERT_TRUE(step({"PageDown"}, "End of file")) << tmux_driver::capture(pane);
    page = tmux_driver::capture(pane);
    EXPECT_NE(page.find("note line 30"), std::string::npos) << page;
    EXPECT_EQ(page.find("note line 20"), std::string::npos) << page;
    ASSERT_TRUE(step({"Enter"}, "Quit"));
    EXPECT_TRUE(tmux_driver::wait_for(pane, "NOTES    TXT"));
}

}  // namespace
