// The notice a terminal smaller than 80x24 shows: whole words on each line, and the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/painter.h"

namespace {

TEST(SizeNotice, WrapsWholeWordsAndSaysHowToQuit) {
    std::vector<std::string> expected = {
        "trelm needs a terminal of at least 80",
        "columns and 24 lines; this one has 40",
        "columns and 20 lines. Make it larger, or",
        "press Ctrl-C to quit.",
    };
    EXPECT_EQ(terminal::size_notice_lines(40, 20, 40), expected);
}

TEST(SizeNotice, CutsOnlyAWordLongerThanTheLine) {
    std::vector<std::string> lines = terminal::size_notice_lines(5, 3, 5);
    ASSERT_FALSE(lines.empty());
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 5u) << line;
        joined += line;
    }
    EXPECT_EQ(lines[0], "trelm");
    EXPECT_NE(joined.find("Ctrl-C"), std::string::npos);
}

}  // namespace
