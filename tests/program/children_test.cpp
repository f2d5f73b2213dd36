// eXecute, Shell and Edit as the program hands them over: the program file, the command tail,
// the environment, the directory and the first FCB's drive byte of each child; the messages
// when nothing can run; the windows read again from disk afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dos/segment.h"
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

// With too little memory E on a file says so and starts no child.
void expect_edit_refused_for_memory(const MachineOptions& options) {
    // The file is an ordinary one, so the memory given in options is what stops E. The requests
    // are looked at after the program has ended, which also covers a child started once the
    // message was answered.
    TestMachine small(options);
    small.dir.write_file("A.TXT", "x");
    small.run({keys({"E"}), check([&] {
                   EXPECT_EQ(message_line(small),
                             "Insufficient memory to use editor  Press any key to continue");
               }),
               keys({"Enter", "Q"})});
    EXPECT_TRUE(small.exec.requests.empty());
}

// Splits the child's environment block into its NAME=value strings. The block is a run of
// NUL-terminated strings closed by an empty one: for "A=1\0B=2\0\0" the position goes 0, 4, 8, and
// the NUL found at 8 ends the loop with two entries. Order is kept, because tests rely on which
// entry comes last.
std::vector<std::string> entries_of(const exec::ExecRequest& request) {
    std::vector<std::string> entries;
    std::string block(request.environment.begin(), request.environment.end());
    for (std::size_t at = 0; at < block.size() && block[at] != '\0';) {
        std::size_t end = block.find('\0', at);
        entries.push_back(block.substr(at, end - at));
        at = end + 1;
    }
    return entries;
}

// The COMSPEC value the program found in its environment.
std::string comspec_of(const exec::ExecRequest& request) {
    // rfind with position 0 can match at the start only, so this is a prefix test; 8 is the length
    // of "COMSPEC=".
    for (const std::string& entry : entries_of(request))
        if (entry.rfind("COMSPEC=", 0) == 0) return entry.substr(8);
    // Not an empty string: a request with neither a program nor a COMSPEC would otherwise compare
    // as equal.
    return "(none)";
}

const char after_child[] = "   Press any key to continue";

TEST(Execute, AComProgramGetsTheTypedTextUpperCasedAndTheFcbDrive) {
    TestMachine m({.start_subdir = "BIN"});
    m.dir.write_file("BIN/PROG.COM", "\xC3");
    m.run({keys({"End", "X"}),
           check([&] { EXPECT_EQ(message_line(m), "Enter command line information - PROG"); }),
           keys({"a:file.txt /x", "Enter"}), check([&] {
               // ASSERT leaves the lambda when it fails, so requests[0] is not read from an empty
               // list.
               ASSERT_EQ(m.exec.requests.size(), 1u);
               const exec::ExecRequest& child = m.exec.requests[0];
               EXPECT_EQ(child.program, "C:\\BIN\\PROG.COM");
               EXPECT_EQ(child.command_tail, " A:FILE.TXT /X");
               EXPECT_EQ(child.first_fcb_drive, 1);
               EXPECT_EQ(child.directory, "C:\\BIN");
               // The same directory twice: directory is its DOS path, host_directory the path on
               // the host.
               EXPECT_EQ(child.host_directory, m.dir.at("BIN"));
               // The right window never showed a directory: only the left one is added.
               EXPECT_EQ(entries_of(child).back(), "PATH=C:\\BIN\\");
               EXPECT_EQ(message_line(m), after_child);
           }),
           keys({"Enter"}), check([&] {
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
               // Row 4 is the third line of the list, after the two dot entries: the window is
               // back once the key is pressed.
               EXPECT_EQ(m.text(4, 3, 14), "PROG     COM");
           }),
           keys({"Q"})});
}

// A colon counts as a drive only with a letter before it. ":x c" begins with the colon, so the
// byte stays 0 while the tail still takes the whole text in upper case.
TEST(Execute, TextWithoutADriveLeavesTheFcbDriveAlone) {
    TestMachine m;
    m.dir.write_file("PROG.EXE", "MZ");
    m.run({keys({"X", ":x c", "Enter"}), check([&] {
               ASSERT_EQ(m.exec.requests.size(), 1u);
               EXPECT_EQ(m.exec.requests[0].first_fcb_drive, 0);
               EXPECT_EQ(m.exec.requests[0].command_tail, " :X C");
               // The root keeps its final backslash, unlike C:\BIN in the test above.
               EXPECT_EQ(m.exec.requests[0].directory, "C:\\");
           }),
           keys({"Enter", "Q"})});
}

// Esc drops the text already typed and brings the menu bar back at once, with no key to press in
// between.
TEST(Execute, EscAtThePromptRunsNothing) {
    TestMachine m;
    m.dir.write_file("PROG.EXE", "MZ");
    m.run({keys({"x", "abc", "Esc"}), check([&] {
               EXPECT_TRUE(m.exec.requests.empty());
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

// The type is judged by more than the extension: X.EXE has a runnable one but is a directory, and
// READ.ME is a file of another type. Both get the same message.
TEST(Execute, OnlyComExeAndBatFilesRun) {
    TestMachine m;
    m.dir.write_file("READ.ME", "x");
    m.dir.make_dir("X.EXE");
    // X.EXE (a directory) comes first, READ.ME second.
    for (const char* keys_to_entry : {"Home", "Down"}) {
        // Home keeps the pointer on the first entry and Down then takes it to the second. Enter
        // answers the message, so that the next round's keys reach the list.
        m.add({keys({keys_to_entry, "X"}), check([&] {
                   EXPECT_EQ(message_line(m),
                             "File to Execute Must be COM, EXE or BAT type  Press any key to "
                             "continue");
               }),
               keys({"Enter"})});
    }
    m.run({keys({"Q"})});
    EXPECT_TRUE(m.exec.requests.empty());
}

// A batch file is handed to the COMSPEC program as " /C", the base name without its extension, a
// space and the typed text. The text keeps its case here, while a COM program gets it in upper
// case.
TEST(Execute, ABatchFileRunsThroughTheInterpreterWithItsBaseName) {
    TestMachine m;
    m.dir.write_file("GO.BAT", "echo");
    m.run({keys({"X"}),
           check([&] { EXPECT_EQ(message_line(m), "Enter command line information - GO"); }),
           keys({"One two", "Enter"}), check([&] {
               ASSERT_EQ(m.exec.requests.size(), 1u);
               const exec::ExecRequest& child = m.exec.requests[0];
               EXPECT_EQ(child.program, comspec_of(child));
               EXPECT_EQ(child.command_tail, " /CGO One two");
               EXPECT_EQ(child.first_fcb_drive, 0);
               // No PATH entry is added for the interpreter.
               EXPECT_EQ(entries_of(child).back().rfind("PATH=C:\\;", 0), std::string::npos);
           }),
           keys({"Enter", "S"}), check([&] {
               // The Shell after it is interactive, not the batch file again.
               ASSERT_EQ(m.exec.requests.size(), 2u);
               // Requests pile up over the run, so index 1 is the Shell. Its empty tail shows that
               // nothing of " /CGO One two" is carried over.
               EXPECT_EQ(m.exec.requests[1].command_tail, "");
           }),
           keys({"Enter", "Q"})});
}

// The added entry lists the left window's directory, then the right one's, each with its final
// backslash. The drive-d directory of the test tree serves as D:, so the right window can be sent
// to another drive.
TEST(Execute, ThePathEntryNamesBothWindowsAndIsReplacedNotAdded) {
    TestMachine m({.drives = "D=@/drive-d", .start_subdir = "DOS"});
    m.dir.write_file("DOS/PROG.COM", "\xC3");
    m.dir.make_dir("drive-d/WORK");
    m.dir.make_dir("drive-d/TMP");
    m.dir.write_file("drive-d/WORK/A.TXT", "a");
    m.dir.write_file("drive-d/TMP/B.TXT", "b");
    // Collects every PATH entry in block order, since the start-up environment may hold one of its
    // own besides the one eXecute adds.
    auto path_entries = [](const exec::ExecRequest& child) {
        std::vector<std::string> found;
        for (const std::string& entry : entries_of(child))
            if (entry.rfind("PATH=", 0) == 0) found.push_back(entry);
        return found;
    };
    // Declared outside the steps because the first check fills it and a later one reads it.
    std::vector<std::string> startup_paths;
    m.run({keys({"F6", "D:\\WORK", "Enter", "Left", "End", "X", "Enter"}), check([&] {
               ASSERT_EQ(m.exec.requests.size(), 1u);
               std::vector<std::string> paths = path_entries(m.exec.requests[0]);
               // back() and end() - 1 below need at least one element.
               ASSERT_GE(paths.size(), 1u);
               EXPECT_EQ(paths.back(), "PATH=C:\\DOS\\;D:\\WORK\\");
               // Everything before the added entry came with the start-up environment and depends
               // on the host running the test, so it is remembered instead of being spelled out.
               startup_paths.assign(paths.begin(), paths.end() - 1);
           }),
           keys({"Enter", "F6", "D:\\TMP", "Enter", "Left", "X", "Enter"}), check([&] {
               ASSERT_EQ(m.exec.requests.size(), 2u);
               std::vector<std::string> paths = startup_paths;
               paths.push_back("PATH=C:\\DOS\\;D:\\TMP\\");
               // Comparing the whole list proves the replacement: with one start-up PATH the first
               // child has two entries and the second must have two again, the last now naming
               // D:\TMP. A third entry would mean that the old one had stayed.
               EXPECT_EQ(path_entries(m.exec.requests[1]), paths);
           }),
           keys({"Enter", "S"}), check([&] {
               ASSERT_EQ(m.exec.requests.size(), 3u);
               // Shell adds no entry itself, yet its child still finds the one left by the last
               // eXecute.
               EXPECT_EQ(path_entries(m.exec.requests[2]).back(), "PATH=C:\\DOS\\;D:\\TMP\\");
           }),
           keys({"Enter", "Q"})});
}

// A start-up environment of COMSPEC=/bin/sh and a PATH of n directories C:\D001 to C:\Dnnn
// ends its last entry at byte 21 + 8n; the PATH entry of eXecute in the root, "PATH=C:\", then
// needs ten bytes more up to the copy's 1024.
TEST(Execute, APathEntryThatWouldNotFitTheEnvironmentIsLeftOut) {
    // The two sides of the limit: with 124 directories the entries end at 21 + 992 = 1013 and ten
    // more bytes make 1023, which fits; with 125 they end at 1021 and would need 1031.
    for (int n : {124, 125}) {
        TestMachine m;
        m.dir.write_file("PROG.COM", "\xC3");
        std::string search_path;
        for (int i = 1; i <= n; ++i) {
            char name[16];
            // Three digits keep each name at four characters, so each directory adds exactly eight
            // bytes, its separator included.
            std::snprintf(name, sizeof name, "D%03d", i);
            m.dir.make_dir(name);
            search_path += (i > 1 ? ":" : "") + m.dir.at(name);
        }
        // SHELL and PATH are fixed for the run because the byte count rests on both; the host's
        // own values would shift the limit.
        ScopedVariable shell("SHELL", "/bin/sh");
        ScopedVariable path("PATH", search_path);
        // The directories are listed before the file, so C-End lands on PROG.COM.
        m.run({keys({"C-End", "X", "Enter"}), check([&] {
                   ASSERT_EQ(m.exec.requests.size(), 1u);
                   std::vector<std::string> entries = entries_of(m.exec.requests[0]);
                   // The child runs in both cases; what differs is whether the third entry is
                   // there.
                   ASSERT_EQ(entries.size(), n == 124 ? 3u : 2u) << n;
                   EXPECT_EQ(entries[0], "COMSPEC=/bin/sh");
                   // "PATH=" is 5 characters and each directory 8 with its semicolon, less the one
                   // the last directory lacks: 996 for 124 directories.
                   EXPECT_EQ(entries[1].size(), 5u + 8u * n - 1u);
                   if (n == 124) {
                       EXPECT_EQ(entries[2], "PATH=C:\\");
                   }
               }),
               keys({"Enter", "Q"})});
    }
}

// Shell runs the COMSPEC program with no tail, and the window is read again only after the key
// that follows the child.
TEST(Shell, RunsTheInterpreterWithAnEmptyTailInTheCurrentWindowsDirectory) {
    TestMachine m({.start_subdir = "WORK"});
    m.dir.write_file("WORK/OLD.TXT", "x");
    // The effect plays the child's part: the file it writes appears on disk between the listing at
    // the start and the one after the child.
    m.exec.effect = [&](const exec::ExecRequest&) { m.dir.write_file("WORK/NEW.TXT", "n"); };
    m.run({keys({"Down", "Down", "S"}), check([&] {
               ASSERT_EQ(m.exec.requests.size(), 1u);
               const exec::ExecRequest& child = m.exec.requests[0];
               EXPECT_EQ(child.program, comspec_of(child));
               EXPECT_EQ(child.command_tail, "");
               EXPECT_EQ(child.directory, "C:\\WORK");
               EXPECT_EQ(message_line(m), after_child);
           }),
           keys({"Enter"}), check([&] {
               // Read again from disk, at the kept position.
               EXPECT_EQ(m.text(4, 3, 14), "NEW      TXT");
               // NEW.TXT sorts before OLD.TXT and pushes it down a row. The pointer, which stood
               // on OLD.TXT in row 4, stays in that row and so is on NEW.TXT now: the position is
               // kept, not the name.
               EXPECT_EQ(m.text(5, 3, 14), "OLD      TXT");
               EXPECT_EQ(m.character(4, 2), 0x10);
               EXPECT_EQ(m.cursor_row(), 4);
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
               // The right window, which never showed a directory, shows the help panel.
               EXPECT_EQ(m.text(3, 42, 72), " F1   Help/Dir flip left window");
           }),
           keys({"Q"})});
}

// An environment whose first entry is no longer COMSPEC.
void forget_comspec() {
    // Works on the program's own copy of the environment, so it has to be called as a step of a
    // run, when that copy has been filled. Changing one byte spoils the name but leaves the
    // block's length and the other entries as they are.
    char* copy = reinterpret_cast<char*>(dos::segment_at(dos::environment_copy_offset));
    ASSERT_EQ(std::strncmp(copy, "COMSPEC=", 8), 0);
    copy[0] = 'X';
}

const char comspec_missing[] = "Unable to find 'COMSPEC' in environment  Press any key to continue";

// eXecute needs the interpreter for a batch file and looks for it before asking for command line
// text: the message follows X directly, with no prompt between.
TEST(Shell, WithoutComspecShellAndBatchFilesDoNotRun) {
    TestMachine m;
    m.dir.write_file("GO.BAT", "x");
    m.run({check(forget_comspec), keys({"S"}),
           check([&] { EXPECT_EQ(message_line(m), comspec_missing); }), keys({"Enter", "X"}),
           check([&] { EXPECT_EQ(message_line(m), comspec_missing); }), keys({"Enter", "Q"})});
    EXPECT_TRUE(m.exec.requests.empty());
}

// Naming an editor with /E is not enough, because the editor too is started through the COMSPEC
// program.
TEST(Edit, WithoutComspecTheEditorDoesNotRun) {
    TestMachine m({.args = {"/Eed"}});
    m.dir.write_file("ED.TXT", "x");
    m.run({check(forget_comspec), keys({"E"}),
           check([&] { EXPECT_EQ(message_line(m), comspec_missing); }), keys({"Enter", "Q"})});
    EXPECT_TRUE(m.exec.requests.empty());
}

TEST(Execute, AChildThatCannotBeLoadedSaysSoAndTheScreenComesBack) {
    TestMachine m;
    m.dir.write_file("PROG.COM", "\xC3");
    // Makes the start of the child fail. The message then takes the place of the usual wait after
    // a child, and one key brings the list back.
    m.exec.result = 2;
    m.run({keys({"X", "Enter"}), check([&] {
               EXPECT_EQ(message_line(m),
                         "Not enought memory to load program  Press any key to continue");
           }),
           keys({"Enter"}), check([&] { EXPECT_EQ(m.text(2, 3, 14), "PROG     COM"); }),
           keys({"Q"})});
}

// The tail is " /C", the text after /E in upper case, two spaces and the entry's name. Nothing is
// put between the switch and the text, so the space in "/E c:\ed.exe" survives as " /C C:\ED.EXE".
// A name without an extension gets a final dot, as README. shows.
TEST(Edit, TheEditorTailGluesTheSwitchToTheEditorText) {
    struct Case {
        const char* option;
        const char* file;
        const char* tail;
    };
    for (const Case& c : {Case{"/Ec:\\ed\\ed.exe", "LETTER.TXT", " /CC:\\ED\\ED.EXE  LETTER.TXT"},
                          Case{"/E c:\\ed.exe", "LETTER.TXT", " /C C:\\ED.EXE  LETTER.TXT"},
                          Case{"/Eed", "README", " /CED  README."}}) {
        TestMachine m({.args = {c.option}});
        m.dir.write_file(c.file, "x");
        m.run({keys({"E"}), check([&] {
                   ASSERT_EQ(m.exec.requests.size(), 1u) << c.option;
                   const exec::ExecRequest& child = m.exec.requests[0];
                   EXPECT_EQ(child.program, comspec_of(child));
                   EXPECT_EQ(child.command_tail, c.tail);
                   EXPECT_EQ(message_line(m), after_child);
               }),
               keys({"Enter"}), check([&] { EXPECT_EQ(m.text(24, 0, 9), "cLearmarks"); }),
               keys({"Q"})});
    }
}

// Two messages come one after the other, each with its own key. With 100 KB, where a configured
// editor is refused for memory, the answer is the same: the missing editor is reported first.
TEST(Edit, WithoutAnEditorSaysHowToNameOne) {
    for (int memory_kb : {0, 100}) {
        TestMachine m({.memory_kb = memory_kb});
        m.dir.write_file("A.TXT", "x");
        m.run({keys({"E"}), check([&] {
                   EXPECT_EQ(message_line(m), "Editor not configured -  Press any key to continue");
               }),
               keys({"Enter"}), check([&] {
                   EXPECT_EQ(message_line(m),
                             "To configure enter TRELM402 /E'editor's path'-  Press any key to "
                             "continue");
               }),
               keys({"Enter", "Q"})});
        EXPECT_TRUE(m.exec.requests.empty());
    }
}

// Without /E, Edit opens the entry in the editor the user names on the host; /E comes first.
TEST(Edit, WithoutSlashETheUsersOwnEditorOpensTheEntry) {
    // The first case has only the user's editor, the second has both. With /E given, host_editor
    // stays empty and the tail names the /E editor instead.
    struct Case {
        std::vector<std::string> args;
        const char* editor;       // the user's own editor on the host
        const char* tail;         // what the interpreter is given
        const char* host_editor;  // the editor the request names for the entry
    };
    for (const Case& c : {Case{{}, "vi -p", " /C LETTER.TXT", "vi -p"},
                          Case{{"/Eed"}, "vi -p", " /CED  LETTER.TXT", ""}}) {
        TestMachine m({.args = c.args, .editor = c.editor});
        m.dir.write_file("LETTER.TXT", "x");
        m.run({keys({"E"}), check([&] {
                   ASSERT_EQ(m.exec.requests.size(), 1u) << c.tail;
                   const exec::ExecRequest& child = m.exec.requests[0];
                   EXPECT_EQ(child.program, comspec_of(child));
                   EXPECT_EQ(child.command_tail, c.tail);
                   EXPECT_EQ(child.host_editor, c.host_editor);
                   // entry_word is the offset of the entry's name in the tail: 4 in " /C
                   // LETTER.TXT" and 7 in " /CED  LETTER.TXT". Taking the rest of the tail from
                   // there must give the name alone.
                   EXPECT_EQ(child.command_tail.substr(child.entry_word), "LETTER.TXT");
                   EXPECT_EQ(message_line(m), after_child);
               }),
               keys({"Enter"}), check([&] { EXPECT_EQ(m.text(24, 0, 9), "cLearmarks"); }),
               // A Shell after it is the interactive interpreter, not the editor again.
               keys({"S"}), check([&] {
                   ASSERT_EQ(m.exec.requests.size(), 2u);
                   EXPECT_EQ(m.exec.requests[1].command_tail, "");
                   // An editor name left over from Edit would make this Shell open the editor.
                   EXPECT_EQ(m.exec.requests[1].host_editor, "");
               }),
               keys({"Enter", "Q"})});
    }
    // With too little memory the user's editor is named all the same: the memory message.
    expect_edit_refused_for_memory({.memory_kb = 100, .editor = "vi"});
}

// The menu bar and the key have separate limits: at 160 KB the item is gone but E still starts the
// editor, while at 100 KB E is refused.
TEST(Edit, TheLetterWorksWithTheShortBarButNotWithTooLittleMemory) {
    // 160 KB leaves 1536 paragraphs: no Edit item, but E still edits.
    TestMachine m({.args = {"/Eed"}, .memory_kb = 160});
    m.dir.write_file("A.TXT", "x");
    // Columns 0 to 14 hold the ten letters of cLearmarks and five blanks where the next item would
    // begin. The count of requests stays at one after X and S, so neither key starts another
    // child.
    m.run({check([&] { EXPECT_EQ(m.text(24, 0, 14), "cLearmarks     "); }), keys({"E"}),
           check([&] { EXPECT_EQ(m.exec.requests.size(), 1u); }), keys({"Enter", "X", "S"}),
           check([&] { EXPECT_EQ(m.exec.requests.size(), 1u); }), keys({"Q"})});
    expect_edit_refused_for_memory({.args = {"/Eed"}, .memory_kb = 100});
}

// With /H the reset codes go out before the child and the setup codes only after the key that
// follows it, which is why the console is compared once before Enter and once after.
TEST(Children, TerminalCodesGoAroundTheChildOnlyWithSlashH) {
    const std::string reset = "\x1b&k0\\\x1b*dL\x1b[10m\x1b[2l";
    const std::string setup = "\x1b&k1\\\x1b*dK\x1b[11m\x1b[2h";
    TestMachine h({.args = {"/H"}});
    h.dir.write_file("A.TXT", "x");
    // Clearing the console first drops what was written at start-up, so both comparisons can be
    // exact.
    h.run({check([&] { h.front.console.clear(); }), keys({"S"}),
           check([&] { EXPECT_EQ(h.front.console, reset); }), keys({"Enter"}),
           check([&] { EXPECT_EQ(h.front.console, reset + setup); }), keys({"Q"})});
    TestMachine plain;
    plain.dir.write_file("A.TXT", "x");
    plain.run({keys({"S", "Enter", "Q"})});
    // Looks at the output of the whole run, start-up and end included, since nothing is cleared
    // here.
    EXPECT_EQ(plain.front.console.find('\x1b'), std::string::npos);
    EXPECT_EQ(plain.front.modes, (std::vector<int>{2, 3}));
    // On a monochrome display too the terminal comes back after the child.
    TestMachine mono({.args = {"/M"}});
    mono.dir.write_file("A.TXT", "x");
    mono.run({keys({"S", "Enter", "Q"})});
    EXPECT_EQ(mono.front.modes, (std::vector<int>{2, 3}));
}

// The root has no dot entries, so deleting its one file leaves a list with nothing in it. The file
// was a COM and an editor is configured, so only the empty list can keep E and X from acting.
TEST(Children, ViewEditAndExecuteDoNothingOnAnEmptyList) {
    TestMachine m({.args = {"/Eed"}});
    m.dir.write_file("ONLY.COM", "\xC3");
    std::string screen;
    m.run({keys({"D", "C", "Y"}), check([&] {
               EXPECT_FALSE(m.dir.exists("ONLY.COM"));
               EXPECT_EQ(m.text(2, 3, 14), "            ");
               // Kept outside the step for the later comparison: the three keys must leave the
               // screen unchanged, without even a message.
               screen = m.dump();
           }),
           keys({"V", "E", "X"}), check([&] {
               EXPECT_EQ(m.dump(), screen);
               EXPECT_TRUE(m.exec.requests.empty());
           }),
           keys({"Q"})});
}

// When the directory cannot be read again, the window says so and keeps the title and the entries
// it had, although neither exists on disk any longer.
TEST(Shell, ADirectoryTheChildRemovedIsSaidSoAndTheOldListStays) {
    TestMachine m({.start_subdir = "GONE"});
    m.dir.write_file("GONE/OLD.TXT", "x");
    m.exec.effect = [&](const exec::ExecRequest&) {
        // The file goes first because a directory must be empty before it can be removed.
        std::remove(m.dir.at("GONE/OLD.TXT").c_str());
        std::remove(m.dir.at("GONE").c_str());
    };
    m.run({keys({"S", "Enter"}),
           check([&] { EXPECT_EQ(message_line(m), "Empty directory  Press any key to continue"); }),
           keys({"Enter"}), check([&] {
               EXPECT_EQ(m.text(4, 3, 14), "OLD      TXT");
               EXPECT_EQ(m.text(1, 1, 37), "               C:\\GONE               ");
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

}  // namespace

// Two lists of 800 entries leave no room to read either directory again after a child: each
// window says so and shows the list it had.
TEST(Shell, WindowsWithoutRoomToBeReadAgainShowTheirListsAfterTheChild) {
    // 798 files and the two dot entries make 800 in each window. The first Enter after S answers
    // the wait after the child; the next two answer one message per window, and each look records
    // the line before its Enter.
    TestMachine m({.start_subdir = "LEFT"});
    for (int i = 0; i < 798; ++i) {
        m.dir.write_file("LEFT/L" + std::to_string(i), "");
        m.dir.write_file("RIGHT/R" + std::to_string(i), "");
    }
    support::MessageLines lines;
    m.run({keys({"F6", "\\RIGHT", "Enter", "Left", "S", "Enter"}), lines.look(m), keys({"Enter"}),
           lines.look(m), keys({"Enter"}), check([&] {
               EXPECT_EQ(support::title_of(m, 1), "C:\\LEFT");
               EXPECT_EQ(support::title_of(m, 2), "C:\\RIGHT");
               EXPECT_EQ(m.text(4, 3, 7), "L0   ");
               // The right window's columns lie 41 further on than the left one's, so column 3
               // becomes 44.
               EXPECT_EQ(m.text(4, 44, 48), "R0   ");
               EXPECT_EQ(m.text(22, 1, 10), "dir. size:");
               EXPECT_EQ(m.text(22, 42, 51), "dir. size:");
               // The pointer is back on the first line of the left window, the one Shell was
               // started from.
               EXPECT_EQ(m.character(2, 2), 0x10);
               EXPECT_EQ(m.cursor_row(), 2);
               EXPECT_EQ(m.cursor_column(), 1);
           }),
           keys({"Q"})});
    // The same text twice, once for each window: a failure in one does not keep the other from
    // being tried and reported.
    EXPECT_EQ(lines.seen, (std::vector<std::string>{"Out of memory.   Press any key to continue",
                                                    "Out of memory.   Press any key to continue"}));
}
