// The emulator's PC: every drive at its letter with its current directory as far as the
// emulator can name it, read-only drives that it cannot write, free letters for the run's own
// needs; the commands that set it up; and the batch file copy that keeps every line's output.
#include "platform/exec/emulator_drives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exec/console_capture.h"
#include "platform/exec/dosbox.h"

namespace {

using exec::EmulatorDrives;
using exec::EmulatorMount;
using files::MappedDrive;

MappedDrive drive(char letter, const std::string& root, std::vector<std::string> current = {},
                  const std::string& current_host = "", bool read_only = false) {
    MappedDrive d;
    d.drive = letter - 'A';
    d.root = root;
    d.current = std::move(current);
    d.current_host = current_host.empty() ? root : current_host;
    d.read_only = read_only;
    return d;
}

MappedDrive read_only(char letter, const std::string& root) {
    return drive(letter, root, {}, "", true);
}

// Host directories in which some name has a sibling that differs from it only in case: /e/PROJ
// beside /e/proj.
bool alone(const std::string& directory, const std::string& name) {
    return !(directory == "/e" && (name == "PROJ" || name == "proj"));
}

// The mounts as "C:/c \PROJ" lines, read-only ones marked, then the current drive.
std::string shown(const EmulatorDrives& plan) {
    std::string text;
    for (const EmulatorMount& m : plan.mounts) {
        text += std::string(1, m.letter) + ":" + m.directory + (m.read_only ? " ro" : "") +
                (m.current.empty() ? "" : " \\" + m.current) + "; ";
    }
    return text + "current " + plan.current;
}

TEST(EmulatorDrives, EachDriveAtItsLetterWithTheCurrentDirectoryTheEmulatorCanName) {
    struct Case {
        const char* what;
        std::vector<MappedDrive> drives;
        char current;
        std::string expected;
    };
    const Case cases[] = {
        {"a directory named by its host names",
         {drive('A', "/f", {}, "", true), drive('C', "/c", {"PROJ"}, "/c/proj"),
          drive('D', "/", {"HOME", "ME"}, "/home/me")},
         'C',
         "A:/f ro; C:/c \\PROJ; D:/ \\HOME\\ME; current C"},
        {"a name the emulator would shorten its own way ends the path of another drive",
         {drive('C', "/c"), drive('D', "/d", {"PROJ", "MYDOCU~1", "OLD"}, "/d/proj/My Docs/old")},
         'C',
         "C:/c; D:/d \\PROJ; current C"},
        {"the current drive holds the window's directory itself when that is not nameable",
         {drive('C', "/c", {"MYDOCU~1"}, "/c/My Docs")},
         'C',
         "C:/c/My Docs; current C"},
        {"names that differ only in case are told apart only by us",
         {drive('C', "/c"), drive('D', "/e", {"PROJ~1"}, "/e/proj"),
          drive('E', "/e", {"PROJ"}, "/e/PROJ")},
         'C',
         "C:/c; D:/e; E:/e; current C"},
        {"read-only drives only at neighbouring letters; the others are left out",
         {read_only('A', "/a"), read_only('B', "/b"), drive('C', "/c"), read_only('E', "/e")},
         'C',
         "A:/a ro; B:/b ro; C:/c; current C"},
        {"the read-only drives next to a read-only current drive are kept",
         {read_only('A', "/a"), drive('C', "/c"), read_only('E', "/e"), read_only('F', "/f")},
         'F',
         "C:/c; E:/e ro; F:/f ro; current F"},
        {"Z: is the emulator's own", {drive('C', "/c"), drive('Z', "/z")}, 'C', "C:/c; current C"},
        {"a current drive Z: takes a free letter",
         {drive('C', "/c"), drive('Z', "/z", {"SUB"}, "/z/sub")},
         'Z',
         "C:/c; Y:/z \\SUB; current Y"},
    };
    for (const Case& c : cases) {
        EmulatorDrives plan = exec::emulator_drives(c.drives, c.current - 'A', 1, alone);
        EXPECT_EQ(shown(plan), c.expected) << c.what;
        EXPECT_FALSE(plan.free_letters.empty()) << c.what;
    }
}

TEST(EmulatorDrives, FreeLettersComeFromTheTopAndDrivesMakeRoomForThem) {
    std::vector<MappedDrive> drives{drive('C', "/c"), drive('Y', "/y")};
    EXPECT_EQ(exec::emulator_drives(drives, 2, 2, alone).free_letters.substr(0, 3), "XWV");
    // Every letter the emulator has is taken: the highest drives but the current one give way.
    std::vector<MappedDrive> all;
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        all.push_back(drive(letter, std::string("/") + letter));
    }
    EmulatorDrives plan = exec::emulator_drives(all, 'Y' - 'A', 2, alone);
    EXPECT_EQ(plan.free_letters, "XW");
    EXPECT_EQ(plan.mounts.size(), 23u);
    EXPECT_EQ(plan.mounts.back().letter, 'Y');
    EXPECT_EQ(plan.current, 'Y');
    // With the window on Z: as well, it takes the letter the last drive gives up.
    all.push_back(drive('Z', "/z"));
    plan = exec::emulator_drives(all, 'Z' - 'A', 1, alone);
    EXPECT_EQ(plan.current, 'Y');
    EXPECT_EQ(plan.mounts.back().letter, 'Y');
    EXPECT_EQ(plan.mounts.back().directory, "/z");
    EXPECT_EQ(plan.free_letters, "X");
}

// A program in another directory is run by its own DOS path where the emulator can name it.
TEST(EmulatorDrives, AnotherDirectoryIsReachedByItsDosPathWhereTheEmulatorCanNameIt) {
    std::vector<MappedDrive> drives{drive('C', "/c", {"MYDOCU~1"}, "/c/My Docs"), drive('D', "/d"),
                                    read_only('E', "/e")};
    EmulatorDrives plan = exec::emulator_drives(drives, 3, 1, alone);
    EXPECT_EQ(exec::emulator_path(plan, drives, "D:\\BIN", "/d/bin", alone), "D:\\BIN");
    EXPECT_EQ(exec::emulator_path(plan, drives, "D:\\", "/d", alone), "D:\\");
    EXPECT_EQ(exec::emulator_path(plan, drives, "D:\\LONGNA~1", "/d/long name", alone), "");
    // E: is read-only, but a drive the emulator has.
    EXPECT_EQ(exec::emulator_path(plan, drives, "E:\\TOOLS", "/e/tools", alone), "E:\\TOOLS");
    // C: is the window's directory itself there, not its root.
    plan = exec::emulator_drives(drives, 2, 1, alone);
    EXPECT_EQ(exec::emulator_path(plan, drives, "C:\\BIN", "/c/bin", alone), "");
}

TEST(EmulatorCommands, MountEveryDriveThenGoToEachCurrentDirectoryAndRun) {
    std::vector<EmulatorMount> mounts{
        {'A', "/media/floppy", true, "DISK1", ""},
        {'C', "/home/me", false, "MY DISK", "PROJ\\SUB"},
        {'Y', "/tmp/trelm-dos-1/capture", false, "", ""},
    };
    EXPECT_EQ(
        exec::dosbox_arguments(mounts, 'C', "GO.COM A:X > Y:\\OUTPUT.TXT", true),
        (std::vector<std::string>{"-c", "mount A \"/media/floppy\" -t cdrom -label DISK1",  //
                                  "-c", "mount C \"/home/me\"",  // a label of two words is left out
                                  "-c", "mount Y \"/tmp/trelm-dos-1/capture\"",  //
                                  "-c", "cd C:\\PROJ\\SUB",                      //
                                  "-c", "C:",                                    //
                                  "-c", "GO.COM A:X > Y:\\OUTPUT.TXT",           //
                                  "-c", "exit"}));
    EXPECT_EQ(exec::program_line("GO.BAT", "x y"), "COMMAND /C GO.BAT x y");
    EXPECT_EQ(exec::program_line("E:\\TOOL.EXE", ""), "E:\\TOOL.EXE");
}

TEST(ConsoleCapture, TheCaptureRunsBeforeTheFirstLineAndAfterEveryLine) {
    struct Case {
        const char* batch;
        const char* copy;
    };
    for (const Case& c : {
             Case{"", "@K\r\n"},
             Case{"echo A\r\necho B > F\r\n", "@K\r\necho A\r\n@K\r\necho B > F\r\n@K\r\n"},
             Case{"echo A\n\n:END\necho Z",
                  "@K\r\necho A\n@K\r\n\n@K\r\n:END\n@K\r\necho Z\r\n@K\r\n"},
         }) {
        EXPECT_EQ(exec::batch_with_capture(c.batch, "@K"), c.copy) << c.batch;
    }
}

}  // namespace
