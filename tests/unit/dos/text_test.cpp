#include "dos/text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dos/segment.h"
#include "support/test_machine.h"

namespace {

struct NumberCase {
    int16_t value;
    int width;
    const char* text;
};

TEST(TextIntToText, RightAlignsWithBlanksSignAndDroppedDigits) {
    const NumberCase cases[] = {
        {0, 4, "   0"},     {3, 4, "   3"},          {-12, 4, " -12"},    {-1234, 4, "1234"},
        {12345, 4, "2345"}, {-32768, 8, "  -32768"}, {32767, 5, "32767"}, {-5, 1, "5"},
        {7, 0, ""},         {100, 4, " 100"},        {-100, 3, "100"},    {-9, 2, "-9"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(dos::int_to_text(c.value, c.width), c.text) << c.value << " in " << c.width;
    }
}

TEST(TextIntToText, WidthIsKeptWithinTheWidestRow) {
    EXPECT_EQ(dos::int_to_text(42, -3), "");
    std::string wide = dos::int_to_text(42, 100000);
    ASSERT_EQ(wide.size(), static_cast<size_t>(dos::int_to_text_widest));
    EXPECT_EQ(wide.substr(wide.size() - 3), " 42");
}

TEST(TextCompare, FollowsUnsignedByteOrderWithTheEndAsZero) {
    EXPECT_EQ(dos::text_compare("README", "README"), 0);
    EXPECT_LT(dos::text_compare("READ", "README"), 0);
    EXPECT_GT(dos::text_compare("README", "READ"), 0);
    EXPECT_EQ(dos::text_compare("B", "A"), 1);
    EXPECT_GT(dos::text_compare("\x82", "z"), 0);  // above 127 sorts after ASCII
    EXPECT_LT(dos::text_compare("a", "\xE9"), 0);
    EXPECT_EQ(dos::text_compare(std::string_view("AB\0X", 4), "AB"), 0);  // the NUL ends a text
}

TEST(TextFind, GivesTheFirstPositionOrMinusOne) {
    EXPECT_EQ(dos::text_find(".", "REPORT.TXT"), 6);
    EXPECT_EQ(dos::text_find(":", "REPORT.TXT"), -1);
    EXPECT_EQ(dos::text_find("\\", "C:\\SUB\\X"), 2);
    EXPECT_EQ(dos::text_find("TXT", "A.TXT"), 2);
    EXPECT_EQ(dos::text_find("TXTS", "A.TXT"), -1);  // a needle running past the end
    EXPECT_EQ(dos::text_find("", "A.TXT"), -1);
}

TEST(TextCopy, CopiesAnInclusiveRange) {
    char buffer[70];
    std::memset(buffer, 'x', sizeof buffer);
    dos::text_copy(dos::text_buffer(buffer), "C:\\SUB\\", 0, 1);
    EXPECT_STREQ(buffer, "C:");
    dos::text_copy(dos::text_buffer(buffer), "C:\\SUB\\");
    EXPECT_STREQ(buffer, "C:\\SUB\\");
    dos::text_copy(dos::text_buffer(buffer), "C:\\SUB\\", 3, 5);
    EXPECT_STREQ(buffer, "SUB");
    dos::text_copy(dos::text_buffer(buffer), "C:\\SUB\\", 4, 3);
    EXPECT_STREQ(buffer, "");
    dos::text_copy(dos::text_buffer(buffer), "C:\\SUB\\", 0, -1);  // a computed end before 0
    EXPECT_STREQ(buffer, "");
    dos::text_copy(dos::text_buffer(buffer), "C:\\SUB\\", 3, 500);  // an end past the source
    EXPECT_STREQ(buffer, "SUB\\");
}

TEST(TextAppend, BuildsFreshAndExtends) {
    char buffer[80];
    buffer[0] = 0;
    dos::text_append(dos::text_buffer(buffer), {"Copying ", "A.TXT"});
    EXPECT_STREQ(buffer, "Copying A.TXT");
    dos::text_append(dos::text_buffer(buffer), {" to ", "C:\\SUB"});
    EXPECT_STREQ(buffer, "Copying A.TXT to C:\\SUB");
}

TEST(TextOverflow, AppendAndCopyCutAtTheCapacity) {
    char memory[12];
    std::memset(memory, '#', sizeof memory);
    dos::TextBuffer buffer{memory, 8};  // the last 4 bytes stand for whatever follows
    dos::text_copy(buffer, "C:\\A_VERY_LONG_NAME");
    EXPECT_STREQ(memory, "C:\\A_VE");
    dos::text_append(buffer, {"MORE", "AND MORE"});
    EXPECT_STREQ(memory, "C:\\A_VE");

    memory[0] = 0;
    dos::text_append(buffer, {"ABCD", "EFGH", "IJ"});
    EXPECT_STREQ(memory, "ABCDEFG");
    EXPECT_EQ(std::string(memory + 8, 4), "####");

    std::memset(memory, 'z', 8);  // a destination without its NUL
    dos::text_append(buffer, {"Q"});
    EXPECT_EQ(std::string(memory, 8), std::string("zzzzzzz\0", 8));
    EXPECT_EQ(std::string(memory + 8, 4), "####");

    dos::text_append(dos::TextBuffer{memory, 0}, {"ABC"});  // no room at all
    dos::text_copy(dos::TextBuffer{memory, 1}, "ABC");
    EXPECT_EQ(memory[0], 0);
    EXPECT_EQ(std::string(memory + 8, 4), "####");
}

TEST(TextOverflow, SegmentBufferStopsAtTheEndOfTheSegment) {
    support::TestMachine machine;
    dos::TextBuffer buffer = dos::segment_text_buffer(0xFFFC, 70);
    EXPECT_EQ(buffer.capacity, 4);
    buffer.data[0] = 0;
    dos::text_append(buffer, {"LONGER"});
    EXPECT_EQ(dos::read_text(0xFFFC, 4), "LON");
}

}  // namespace
