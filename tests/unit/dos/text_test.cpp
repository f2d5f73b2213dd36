/*
 * Checks number formatting in a fixed width and text comparison against literal results, calling
 * both functions directly without a TestMachine.
 */
#include "dos/text.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    int16_t value;
    int width;
    const char* text;
};

TEST(TextIntToText, RightAlignsWithBlanksSignAndDroppedDigits) {
    // Digits are dropped from the left, and the sign goes with them: -1234 needs five places, so
    // width 4 leaves "1234", and -5 in width 1 leaves "5".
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
    // A negative width acts as 0, and 100000 is cut to int_to_text_widest.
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
    // As a signed char 0x82 would be -126 and sort before "z"; unsigned it is 130, above 122.
    EXPECT_GT(dos::text_compare("\x82", "z"), 0);  // above 127 sorts after ASCII
    EXPECT_LT(dos::text_compare("a", "\xE9"), 0);
    EXPECT_EQ(dos::text_compare(std::string_view("AB\0X", 4), "AB"), 0);  // the NUL ends a text
}

}  // namespace
