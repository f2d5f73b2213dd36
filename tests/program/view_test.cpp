// View: the sub-bar, the text and hex dumps page by page, and the screen given back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::message_line;
using support::TestMachine;

constexpr char end_of_file[] = "End of file   Press any key to continue";

// The text of a line of the viewing area (0 to 19), inside the frame.
std::string dump_row(const TestMachine& m, int line) {
    return m.text(2 + line, 1, 78);
}
// Looks at the given line and those below it down to 19. A start beyond 19 leaves nothing to look
// at and gives true.
bool page_blank_from(const TestMachine& m, int line) {
    for (int l = line; l <= 19; ++l)
        if (dump_row(m, l) != std::string(78, ' ')) return false;
    return true;
}

// A machine whose only entry is the file DATA.TXT with the given bytes.
struct OneFile {
    // The machine is a member, so it is built before this body runs, although it is declared
    // below. The file is therefore on disk before a test calls run and the directory is read.
    explicit OneFile(const std::string& bytes) { m.dir.write_file("DATA.TXT", bytes); }
    TestMachine m;
};

// The row is saved before V is pressed, to be compared once Esc has closed the sub-bar. Column 23
// is where Hex Dump starts: nine letters of Text Dump and 14 blanks come before it.
TEST(ViewBar, ShowsTextDumpThenHexDumpAndEscLeavesTheWindowsAsTheyWere) {
    OneFile f("abc");
    TestMachine& m = f.m;
    std::string left_row;
    m.run({check([&] { left_row = m.row(2); }), keys({"V"}), check([&] {
               EXPECT_EQ(m.text(24, 0, 31), "Text Dump              Hex Dump ");
               EXPECT_EQ(m.attribute(24, 0), 0x70);
               EXPECT_EQ(m.attribute(24, 23), 0x17);
           }),
           keys({"Esc"}), check([&] {
               EXPECT_EQ(m.row(2), left_row);
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

// A letter picks its dump wherever the highlight stands, while Enter takes the highlighted one.
// With two choices, Tab and then Space come round to Text Dump again.
TEST(ViewBar, TabThenTStillGivesTheTextDumpAndTabEnterTheHexDump) {
    OneFile f("abc");
    TestMachine& m = f.m;
    m.run({keys({"V", "Tab", "t"}), check([&] { EXPECT_EQ(dump_row(m, 0).substr(0, 3), "abc"); }),
           keys({"Esc"}), keys({"v", "Tab", "Enter"}),
           check([&] { EXPECT_EQ(dump_row(m, 0).substr(0, 13), "  61 62 63 00"); }), keys({"Esc"}),
           keys({"V", "Tab", "Space", "Enter"}),
           check([&] { EXPECT_EQ(dump_row(m, 0).substr(0, 3), "abc"); }), keys({"Esc", "Q"})});
}

// A line holds 16 bytes, so five bytes leave eleven to be filled with 00. In the right-hand column
// 01, 7F and the filling show as full stops, while 7E is still printed as a tilde.
TEST(HexDump, FiveBytesFillTheLineWithZeroBytesAndFullStops) {
    OneFile f("AB\x01\x7F~");
    TestMachine& m = f.m;
    m.run({keys({"V", "H"}), check([&] {
               // The 11-character path is centred in the 78 columns between the frame characters,
               // 33 blanks before it and 34 after.
               EXPECT_EQ(m.text(1, 0, 79),
                         "█" + std::string(33, ' ') + "C:\\DATA.TXT" + std::string(34, ' ') + "█");
               EXPECT_EQ(dump_row(m, 0),
                         "  41 42 01 7F  7E 00 00 00  00 00 00 00  00 00 00 00     "
                         "*AB..~...........*   ");
               EXPECT_TRUE(page_blank_from(m, 1));
               EXPECT_EQ(m.text(22, 18, 62), "PgDn  - page down or space      Esc  - abort ");
               EXPECT_EQ(message_line(m), end_of_file);
           }),
           keys({"Enter"}), check([&] {
               // The windows are back, the left one on its list.
               EXPECT_EQ(m.text(2, 3, 14), "DATA     TXT");
               // The notice of 17 characters is centred in the 37 columns of the right window,
               // which puts it at offset 10.
               EXPECT_EQ(m.text(1, 42, 78).find("TRELM.EXE vs 4.04"), 10u);
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
               EXPECT_EQ(m.cursor_row(), 2);
           }),
           keys({"Q"})});
}

// The zero filling applies to a line that has been started; with no bytes there is no line, and
// the end message comes at once.
TEST(HexDump, AnEmptyFileShowsAnEmptyPage) {
    OneFile f("");
    TestMachine& m = f.m;
    m.run({keys({"V", "h"}), check([&] {
               EXPECT_TRUE(page_blank_from(m, 0));
               EXPECT_EQ(message_line(m), end_of_file);
           }),
           keys({"x", "Q"})});
}

TEST(HexDump, FiveHundredTwelveBytesMakeAFullPageThenTwelveLines) {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes += static_cast<char>(i & 0xFF);
    OneFile f(bytes);
    TestMachine& m = f.m;
    m.run({keys({"V", "H"}), check([&] {
               EXPECT_EQ(dump_row(m, 0).substr(0, 16), "  00 01 02 03  0");
               EXPECT_EQ(dump_row(m, 19).substr(0, 16), "  30 31 32 33  3");
               EXPECT_EQ(dump_row(m, 19).substr(57, 18), "*0123456789:;<=>?*");
               EXPECT_EQ(message_line(m), "");  // the page key is awaited
           }),
           keys({"a", "Down"}), check([&] { EXPECT_EQ(message_line(m), ""); }), keys({"PgDn"}),
           check([&] {
               EXPECT_EQ(dump_row(m, 0).substr(0, 16), "  40 41 42 43  4");
               EXPECT_EQ(dump_row(m, 11).substr(0, 16), "  F0 F1 F2 F3  F");
               EXPECT_EQ(dump_row(m, 11).substr(57, 18), "*................*");
               EXPECT_TRUE(page_blank_from(m, 12));
               EXPECT_EQ(message_line(m), end_of_file);
           }),
           keys({"Space", "Q"})});
}

// 400 bytes make 25 lines, more than one page, so Esc arrives at the wait for the page key and not
// at the end message.
TEST(HexDump, EscOnAPageGivesTheScreenBackWithoutTheEndMessage) {
    OneFile f(std::string(400, 'z'));
    TestMachine& m = f.m;
    m.run({keys({"V", "H", "Esc"}), check([&] {
               EXPECT_EQ(m.text(2, 3, 14), "DATA     TXT");
               EXPECT_EQ(m.text(24, 0, 9), "cLearmarks");
           }),
           keys({"Q"})});
}

// Text Dump cases: the file's bytes, the lines shown on the first page, and the row the
// "End of file " message finds the page at.
struct TextCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;  // the first page, from line 0
};

TEST(TextDump, LinesAsShown) {
    // The CR is the 512th byte, the LF the first of the second block.
    std::string split = std::string(400, 'a') + "\r\n" + std::string(109, 'c') + "\r\nb";
    // Two line-end characters in a row count as one line end. After "two", three LFs are thus a
    // pair and a single one, which gives one empty line. Bit 7 is cleared before this test, so C1
    // E2 shows as "Ab" and 8D 8A acts as CR LF. Pairing stops at the 512-byte block: in the split
    // case the CR ends the line of c's and the LF ends an empty one.
    const TextCase cases[] = {
        {"empty file", "", {""}},
        {"CR LF keeps empty lines", "one\r\n\r\ntwo\r\n", {"one", "", "two", ""}},
        {"LF only loses empty lines", "one\n\ntwo\n\n\nthree", {"one", "two", "", "three"}},
        {"LF CR and CR CR end one line", "a\n\rb\r\rc", {"a", "b", "c"}},
        {"tab is three spaces, controls blanks", "\tx\x01y\x1Az\x1F\x7F", {"   x y z\x1F\x7F"}},
        {"high bytes lose bit 7; 8Dh ends a line", "\xC1\xE2\x8D\x8A\xB1", {"Ab", "1"}},
        {"CR LF split by the block boundary",
         split,
         {std::string(400, 'a'), std::string(109, 'c'), "", "b"}},
    };
    for (const TextCase& c : cases) {
        OneFile f(c.bytes);
        TestMachine& m = f.m;
        m.run({keys({"V", "T"}), check([&] {
                   for (std::size_t l = 0; l < c.lines.size(); ++l) {
                       // A line is cut at the 78 columns of the viewing area and does not run on
                       // below, so the 400 a's still take one line.
                       std::string shown = c.lines[l].substr(0, 78);
                       std::string expected;
                       for (char ch : shown) expected += support::glyph(static_cast<uint8_t>(ch));
                       // The padding is counted from the bytes shown, not from the length of the
                       // expected text, since one glyph can take several bytes there.
                       expected += std::string(78 - shown.size(), ' ');
                       EXPECT_EQ(dump_row(m, static_cast<int>(l)), expected)
                           << c.what << " line " << l;
                   }
                   EXPECT_TRUE(page_blank_from(m, static_cast<int>(c.lines.size()))) << c.what;
                   EXPECT_EQ(message_line(m), end_of_file) << c.what;
               }),
               keys({"Enter", "Q"})});
    }
}

// Twenty lines fill the page exactly, and the page key is awaited before the end of the file is
// noticed. The end message then stands over a page with nothing on it.
TEST(TextDump, TwentyLinesWaitForThePageKeyThenEndOverAnEmptyPage) {
    std::string bytes;
    for (int i = 1; i <= 20; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    OneFile f(bytes);
    TestMachine& m = f.m;
    m.run({keys({"V", "T"}), check([&] {
               EXPECT_EQ(dump_row(m, 0).substr(0, 7), "line 1 ");
               EXPECT_EQ(dump_row(m, 19).substr(0, 8), "line 20 ");
               EXPECT_EQ(message_line(m), "");
           }),
           keys({"Enter"}), check([&] {
               EXPECT_TRUE(page_blank_from(m, 0));
               EXPECT_EQ(message_line(m), end_of_file);
           }),
           keys({"Enter", "Q"})});
}

// The length is counted after tabs are widened: 166 tabs make 498 characters, and "ab" brings them
// to 500. The short line before is already on the screen when the long one is met.
TEST(TextDump, AFiveHundredCharacterLineIsRefusedEvenWithItsLineEnd) {
    for (std::string bytes : {std::string("short\r\n") + std::string(500, 'w') + "\r\n",
                              std::string("short\r\n") + std::string(166, '\t') + "ab"}) {
        OneFile f(bytes);
        TestMachine& m = f.m;
        m.run({keys({"V", "T"}), check([&] {
                   EXPECT_EQ(dump_row(m, 0).substr(0, 6), "short ");
                   EXPECT_EQ(message_line(m),
                             "This file should be dumped with Hex Dump  Press any key to continue");
               }),
               keys({"Enter"}), check([&] { EXPECT_EQ(m.text(2, 3, 14), "DATA     TXT"); }),
               keys({"Q"})});
    }
}

// One character under the refused length: the line is accepted, and the 421 characters beyond
// column 78 are not shown.
TEST(TextDump, ALineOfFourHundredNinetyNineCharactersIsShownCut) {
    OneFile f(std::string(499, 'k'));
    TestMachine& m = f.m;
    m.run({keys({"V", "T"}), check([&] {
               EXPECT_EQ(dump_row(m, 0), std::string(78, 'k'));
               EXPECT_EQ(message_line(m), end_of_file);
           }),
           keys({"Enter", "Q"})});
}

// The refusal comes straight after V, with no choice between the dumps.
TEST(View, ADirectoryIsNotDumped) {
    TestMachine m;
    m.dir.make_dir("SUB");
    m.run({keys({"V"}), check([&] {
               EXPECT_EQ(message_line(m), "Cannot dump a directory  Press any key to continue");
           }),
           keys({"Enter"}), check([&] { EXPECT_EQ(m.text(24, 0, 9), "cLearmarks"); }),
           keys({"Q"})});
}

TEST(View, AFifoIsNotOnDiskAndNothingHangs) {
    TestMachine m;
    // Opening a FIFO to read normally blocks until a writer appears, and here there is none, so a
    // plain open would hang the test. ASSERT stops the test if the FIFO cannot be made, as the
    // steps below need its entry.
    ASSERT_EQ(mkfifo(m.dir.at("PIPE").c_str(), 0600), 0);
    m.run({keys({"V", "T"}), check([&] {
               EXPECT_EQ(message_line(m), "C:\\PIPE. not on disk  Press any key to continue");
           }),
           keys({"Enter"}), check([&] { EXPECT_EQ(m.text(2, 3, 6), "PIPE"); }), keys({"Q"})});
}

TEST(View, AFileGoneSinceTheListingIsNotOnDisk) {
    TestMachine m;
    m.dir.write_file("GONE.TXT", "x");
    // The file is removed inside the script, after the directory has been read and before V, so
    // the list still shows an entry with no file behind it.
    m.run({check([&] { std::remove(m.dir.at("GONE.TXT").c_str()); }), keys({"V", "H"}), check([&] {
               EXPECT_EQ(message_line(m), "C:\\GONE.TXT not on disk  Press any key to continue");
           }),
           keys({"Enter", "Q"})});
}

TEST(TextDump, AFileNameOnTwoTitleLinesMakesPagesOfNineteenLines) {
    // C:\AAAAAAAA\...\GGGGGGG\H\LONGNAME.TXT is 79 characters: the title takes two lines.
    std::string dir = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGG/H";
    TestMachine m({.start_subdir = dir});
    std::string bytes;
    for (int i = 1; i <= 20; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    m.dir.write_file(dir + "/LONGNAME.TXT", bytes);
    // End passes over "." and "..", which come before the file in a sub-directory.
    m.run({keys({"End", "V", "T"}), check([&] {
               EXPECT_EQ(m.text(2, 1, 12), "LONGNAME.TXT");
               EXPECT_EQ(m.text(3, 1, 7), "line 1 ");
               EXPECT_EQ(m.text(21, 1, 8), "line 19 ");
               EXPECT_EQ(m.text(22, 18, 61), "PgDn  - page down or space      Esc  - abort");
               EXPECT_EQ(message_line(m), "");
           }),
           keys({"Space"}), check([&] {
               EXPECT_EQ(m.text(3, 1, 8), "line 20 ");
               EXPECT_EQ(message_line(m), end_of_file);
           }),
           keys({"Enter", "Q"})});
}

// Random files, rich in line ends, tabs and high bytes, through both dumps: every run ends
// with the screen given back, whatever the bytes.
TEST(DumpFuzz, RandomFilesEndWithTheWindowsBack) {
    // The seed is fixed, so each run number stands for the same file every time and a failure can
    // be repeated.
    std::mt19937 random(1989);
    const char pieces[] = {'\r', '\n', '\t', '\x8D', '\x8A', '\x1A', '\0', 'a', '\xFF', ' '};
    for (int run = 0; run < 40; ++run) {
        std::string bytes;
        std::size_t size = random() % 2600;
        for (std::size_t i = 0; i < size; ++i) {
            // About a third of the bytes come from the list, so that line ends and their pairs
            // turn up often. The list is an array of single characters, so its sizeof is the
            // number of pieces, the zero byte included.
            bytes += random() % 3 == 0 ? pieces[random() % sizeof pieces]
                                       : static_cast<char>(random() % 256);
        }
        OneFile f(bytes);
        TestMachine& m = f.m;
        support::Script script{keys({"V", run % 2 == 0 ? "T" : "H"})};
        // Sizes stay below 2600, so even a line end at every byte would give 130 pages of 20
        // lines, and 150 keys are enough to finish. The spare ones go to the windows, which must
        // still show the file.
        for (int page = 0; page < 150; ++page) script = {script, keys({"Space"})};
        m.run({script, check([&] {
                   EXPECT_EQ(m.text(2, 3, 14), "DATA     TXT") << run;
                   EXPECT_EQ(m.text(1, 42, 78).find("TRELM.EXE vs 4.04"), 10u);
               }),
               keys({"Q"})});
    }
}

}  // namespace
