// The line of host names: the whole path when it fits, else the name, cut in the middle when even
// that is too wide, and nothing in a name that could steer the terminal.
#include "platform/terminal/name_line.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using terminal::name_line;

// The terminal's locale, UTF-8 as on the terminals of the tests, for the widths of characters.
class NameLineText : public testing::Test {
  protected:
    void SetUp() override {
        const char* before = std::setlocale(LC_CTYPE, nullptr);
        saved = before != nullptr ? before : "C";
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, saved.c_str()); }
    std::string saved;
};

struct LineCase {
    std::string host_path;
    int width;
    std::string shown;
    int columns;
};

TEST_F(NameLineText, WholePathElseNameElseCutInTheMiddle) {
    const std::string long_name(100, 'a');
    const LineCase cases[] = {
        {"/home/me/Pictures/IMG_20230412_101530.jpg", 80,
         "/home/me/Pictures/IMG_20230412_101530.jpg", 41},
        {"/home/me/Pictures/IMG_20230412_101530.jpg", 40, "IMG_20230412_101530.jpg", 23},
        // Exactly as wide as the line still fits.
        {"/home/me/Pictures/IMG_20230412_101530.jpg", 41,
         "/home/me/Pictures/IMG_20230412_101530.jpg", 41},
        // The end keeps a third of the line.
        {"/x/" + long_name + ".jpg", 80,
         std::string(53, 'a') + "\u2026" + std::string(22, 'a') + ".jpg", 80},
        {"/x/Überblick 2024.pdf", 80, "/x/Überblick 2024.pdf", 21},
        // Wide characters take two columns each.
        {"/x/写真.jpg", 80, "/x/写真.jpg", 11},
        // The end keeps the whole extension where it takes no more than half the line; the
        // start leaves no half of a wide character.
        {"/x/写真写真写真.jpg", 10, "写真\u2026.jpg", 9},
    };
    for (const LineCase& c : cases) {
        terminal::NameLine line = name_line(c.host_path, c.width, true);
        EXPECT_EQ(line.text, c.shown) << c.host_path;
        EXPECT_EQ(line.width, c.columns) << c.host_path;
        EXPECT_LE(line.width, c.width) << c.host_path;
    }
}

TEST_F(NameLineText, NothingInANameReachesTheTerminalAsAControl) {
    const LineCase cases[] = {
        {"/x/evil\033[31mred", 80, "/x/evil?[31mred", 15},
        {"/x/two\nlines\r", 80, "/x/two?lines?", 13},
        {"/x/c1\xc2\x9b"
         "2J",
         80, "/x/c1?2J", 8},
        // A malformed sequence and an overlong encoding each show as one '?' per byte.
        {"/x/bad\xff\xfe", 80, "/x/bad??", 8},
        {"/x/\xc0\xaf", 80, "/x/??", 5},
        // A direction override would turn the rest of the line around.
        {"/x/gpj.\u202eexe", 80, "/x/gpj.?exe", 11},
    };
    for (const LineCase& c : cases) {
        terminal::NameLine line = name_line(c.host_path, c.width, true);
        EXPECT_EQ(line.text, c.shown);
        EXPECT_EQ(line.width, c.columns) << c.shown;
    }
}

TEST_F(NameLineText, WithoutUtf8OnlyPrintableAsciiGoesOut) {
    terminal::NameLine line = name_line("/x/Überblick\033.pdf", 80, false);
    EXPECT_EQ(line.text, "/x/??berblick?.pdf");
    EXPECT_EQ(line.width, 18);
    terminal::NameLine cut = name_line("/x/" + std::string(100, 'b') + ".pdf", 20, false);
    EXPECT_EQ(cut.text, "bbbbbbbbbbbb...b.pdf");
    EXPECT_EQ(cut.width, 20);
}

}  // namespace
