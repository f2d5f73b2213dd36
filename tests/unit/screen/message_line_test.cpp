/*
 * Checks the prompts and messages on row 24: text input, yes/no questions, messages that wait for
 * a key and messages that do not. Keys are queued on the test machine before the call that reads
 * them, and checks can be queued between keys to look at the screen while that call is still
 * running. Afterwards the tests read the row, the cursor and the count of keys waited for.
 */
#include "screen/message_line.h"

#include <gtest/gtest.h>

#include "dos/heap.h"
#include "screen/screen.h"
#include "support/screen_setup.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;

class Prompts : public ::testing::Test {
  protected:
    void SetUp() override { support::set_up_screen(true); }
    support::TestMachine machine;
};

TEST_F(Prompts, InputLineEchoesBackspacesAndKeepsCase) {
    // The third backspace meets an empty input and must do nothing. Up, F5 and Tab must add
    // nothing to the text either.
    machine.add(keys({"ab", "BS", "BS", "BS", "Up", "F5", "Tab", "sub Dir", "Enter"}));
    std::string text;
    EXPECT_TRUE(screen::input_line("New path ? ", text));
    EXPECT_EQ(text, "sub Dir");
    EXPECT_EQ(machine.row(24).substr(0, 20), " New path ? sub Dir ");
    EXPECT_EQ(machine.attribute(24, 12), 0x17);
    // A leading blank and the 11 characters of the prompt fill columns 0 to 11, so the seven typed
    // characters end in 18 and the cursor stands in 19.
    EXPECT_EQ(machine.cursor_column(), 19);
}

TEST_F(Prompts, InputLineEnterOnEmptyAndEscAfterTyping) {
    // One queue serves both calls: the first takes Enter, the second takes the rest.
    machine.add(keys({"Enter", "abc", "Esc"}));
    std::string text = "old";
    EXPECT_TRUE(screen::input_line("? ", text));
    // The old contents are not offered as a default: Enter at once gives an empty text and still
    // counts as accepted.
    EXPECT_EQ(text, "");
    EXPECT_FALSE(screen::input_line("? ", text));
    // Esc returns false and drops what was typed.
    EXPECT_EQ(text, "");
}

TEST_F(Prompts, The66thCharacterStartsTheInputOver) {
    // The 66th character empties the input and is not kept itself, as the blank cells after the
    // prompt and the final "ok" show.
    machine.add(keys({std::string(66, 'x')}));
    machine.add(check(
        [&] { EXPECT_EQ(machine.row(24).substr(0, 12), " Enter - " + std::string(3, ' ')); }));
    machine.add(keys({"ok", "Enter"}));
    std::string text;
    EXPECT_TRUE(screen::input_line("Enter - ", text));
    EXPECT_EQ(text, "ok");
}

TEST_F(Prompts, TextPastColumn79StaysInTheBufferAndBackspaceRemovesIt) {
    // The input starts in column 71, after the leading blank and 70 prompt characters, which
    // leaves nine visible cells. Of the 16 characters typed, two are removed and 14 returned,
    // though only the first nine show.
    std::string prompt(70, 'p');
    machine.add(keys({"0123456789abcdef", "BS", "BS", "Enter"}));
    std::string text;
    EXPECT_TRUE(screen::input_line(prompt, text));
    EXPECT_EQ(text, "0123456789abcd");
    EXPECT_EQ(machine.row(24).substr(71, 9), "012345678");
}

TEST_F(Prompts, YesOnlyForYAndy) {
    const struct {
        const char* key;
        bool answer;
    } cases[] = {{"Y", true},      {"y", true},    {"N", false}, {"n", false},
                 {"Enter", false}, {"Esc", false}, {"F1", false}};
    // Each question gets exactly one key, so any key other than Y or y must answer no at once.
    for (const auto& c : cases) {
        machine.add(keys({c.key}));
        EXPECT_EQ(screen::ask_yes_no("Sure? "), c.answer) << c.key;
        EXPECT_EQ(machine.row(24).substr(0, 7), " Sure? ");
    }
}

TEST_F(Prompts, MessageWaitAppendsPressAnyKeyAndRestoresTheCursor) {
    screen::set_window_cursor(0, 4, 3);
    screen::place_cursor(0);
    // The check has to be queued before the key, because the message is gone from the caller's
    // control once F10 ends the wait.
    machine.add(check([&] {
        EXPECT_EQ(machine.row(24).substr(0, 40), " Invalid path  Press any key to continue");
        EXPECT_EQ(machine.row(23), std::string(80, ' '));
    }));
    machine.add(keys({"F10"}));
    screen::show_message_wait("Invalid path");
    EXPECT_EQ(machine.cursor_row(), 4);
    EXPECT_EQ(machine.cursor_column(), 3);
    // An empty queue shows that both the check and the key were used.
    EXPECT_TRUE(machine.front.steps.empty());
}

TEST_F(Prompts, LongMessageIsCutAtColumn79AndStillWaits) {
    std::string message(60, 'm');
    machine.add(keys({"x"}));
    screen::show_message_wait(message);
    // One blank, 60 letters and 19 characters of the added text make 80, so the word "continue" is
    // cut off.
    EXPECT_EQ(machine.row(24), " " + message + "  Press any key to ");
    EXPECT_EQ(machine.front.keys_waited, 1);
}

TEST_F(Prompts, ShowMessageDoesNotWait) {
    screen::show_message("Copying A.TXT");
    EXPECT_EQ(machine.row(24).substr(0, 14), " Copying A.TXT");
    EXPECT_EQ(machine.front.keys_waited, 0);
}

// A figure beside a working message ends in the last column; a shorter one after it covers what
// the longer one left, and neither moves the message or the cursor behind it.
TEST_F(Prompts, AFigureAtTheEndOfTheLineLeavesTheMessageAsItIs) {
    screen::show_message("Copying BIG.BIN");
    // The field of width 9 covers columns 71 to 79. The eight-character figure that follows is set
    // to the right, with a blank in column 71.
    screen::show_figure_at_end("1023 KB/s", 9);
    EXPECT_EQ(machine.row(24), " Copying BIG.BIN" + std::string(55, ' ') + "1023 KB/s");
    screen::show_figure_at_end("1.0 MB/s", 9);
    EXPECT_EQ(machine.row(24), " Copying BIG.BIN" + std::string(56, ' ') + "1.0 MB/s");
    EXPECT_EQ(machine.attribute(24, 79), 0x17);
    EXPECT_EQ(machine.cursor_row(), 24);
    // The leading blank and 15 message characters end in column 15, so the cursor stays in 16.
    EXPECT_EQ(machine.cursor_column(), 16);
}

}  // namespace
