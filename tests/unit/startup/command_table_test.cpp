/*
 * Checks the two lookups into the command table, by item code and by key, and a few properties of
 * the rows they return. Both must lead to the same row object, so the tests compare pointers.
 */
#include "startup/command_table.h"

#include <gtest/gtest.h>

namespace {

using screen::CommandCode;
using startup::command_for_item;
using startup::command_for_key;

TEST(CommandTable, EachLetterInEitherCaseRunsTheItemWhoseTextHasItsCapital) {
    struct Case {
        char letter;
        CommandCode item;
    };
    const Case cases[] = {
        {'L', CommandCode::clearmarks}, {'V', CommandCode::view},    {'E', CommandCode::edit},
        {'C', CommandCode::copy},       {'D', CommandCode::delete_}, {'M', CommandCode::move},
        {'R', CommandCode::rename},     {'B', CommandCode::backup},  {'X', CommandCode::execute},
        {'S', CommandCode::shell},      {'Q', CommandCode::quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        const startup::Command* row = command_for_item(c.item);
        // Without this stop, two failed lookups would compare equal as null pointers and pass.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(command_for_key(c.letter), row);
        EXPECT_EQ(command_for_key(c.letter + ('a' - 'A')), row);
    }
}

TEST(CommandTable, KeysWithoutARowDoNothing) {
    // T is the key letter of the text dump item but has no row here, and 320 lies beyond a byte.
    const dos::KeyCode keys[] = {'A', 'a', 'H', 'T', '1', 0x7F, 320, dos::key_esc};
    for (dos::KeyCode key : keys) {
        EXPECT_EQ(command_for_key(key), nullptr) << key;
    }
}

TEST(CommandTable, OnlyTheChildCommandsAskForChildMemory) {
    // These lookups are dereferenced directly, relying on the rows that the first test requires.
    EXPECT_TRUE(command_for_key('x')->needs_child_memory);
    EXPECT_TRUE(command_for_key('S')->needs_child_memory);
    EXPECT_FALSE(command_for_key('e')->needs_child_memory);
    EXPECT_EQ(command_for_key('q')->after, startup::Redraw::quit);
}

}  // namespace
