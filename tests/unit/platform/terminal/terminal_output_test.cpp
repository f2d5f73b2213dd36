// The bytes of cursor moves and attribute changes: the shortest form the entry offers, and
// attribute changes joined into one sequence.
#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <string>

namespace terminal_test {
namespace {

// The entry strings of a terminal with VT-style sequences, as terminfo spells them. The %i in cup
// makes the zero-based row and column one-based, so row 3, column 10 becomes "\x1b[4;11H".
terminal::TerminalCodes vt_codes() {
    terminal::TerminalCodes codes;
    codes.cup = "\x1b[%i%p1%d;%p2%dH";
    codes.sgr0 = "\x1b[m";
    codes.bold = "\x1b[1m";
    codes.reverse = "\x1b[7m";
    codes.setaf = "\x1b[3%p1%dm";
    codes.setab = "\x1b[4%p1%dm";
    codes.cr = "\r";
    codes.cub1 = "\b";
    codes.cuf1 = "\x1b[C";
    codes.cuf = "\x1b[%p1%dC";
    // Together these two flags make the wrap wait after a character in the last column, the state
    // the second test starts from.
    codes.auto_margins = true;
    codes.late_wrap = true;
    return codes;
}

// Positions count from zero, and -1 as the starting row and column stands for a cursor whose place
// is not known.
struct MoveCase {
    int from_row, from_column, to_row, to_column;
    const char* bytes;
};

TEST(TerminalOutput, CursorMovesTakeTheShortestForm) {
    // Going 20 columns right costs 5 bytes with cuf, against 60 for twenty cuf1 and 7 for a full
    // address. From an unknown position only the full address will do.
    const MoveCase cases[] = {
        {2, 10, 2, 10, ""},           {2, 10, 2, 8, "\b\b"},       {2, 10, 2, 11, "\x1b[C"},
        {2, 10, 2, 30, "\x1b[20C"},   {2, 10, 2, 0, "\r"},         {2, 10, 3, 0, "\r\n"},
        {2, 10, 3, 10, "\x1b[4;11H"}, {-1, -1, 0, 0, "\x1b[1;1H"},
    };
    terminal::TerminalCodes codes = vt_codes();
    for (const MoveCase& c : cases) {
        terminal::OutputState state;
        state.row = c.from_row;
        state.column = c.from_column;
        std::string out;
        terminal::move_to(out, state, codes, c.to_row, c.to_column);
        EXPECT_EQ(out, c.bytes) << c.from_row << "," << c.from_column << " to " << c.to_row << ","
                                << c.to_column;
    }
}

TEST(TerminalOutput, AfterTheLastColumnOnlyAReturnOrAnAddressIsTrusted) {
    terminal::TerminalCodes codes = vt_codes();
    terminal::OutputState state;
    state.row = 4;
    state.column = 79;
    terminal::advance(state, codes, 80);  // the wrap is pending
    std::string out;
    // One column back would normally be a backspace, but with the wrap pending a relative step has
    // no sure starting column, so the full address is expected.
    terminal::move_to(out, state, codes, 4, 78);
    EXPECT_EQ(out, "\x1b[5;79H");
    state.column = 79;
    terminal::advance(state, codes, 80);
    out.clear();
    // A carriage return ends in column 0 of the same row even while the wrap is pending, so the
    // short form stays valid here.
    terminal::move_to(out, state, codes, 5, 0);
    EXPECT_EQ(out, "\r\n");
}

TEST(TerminalOutput, AttributeChangesAreOneSequenceAndOnlyWhatChanged) {
    terminal::TerminalCodes codes = vt_codes();
    terminal::OutputState state;
    auto style = [](int foreground, int background, bool bold = false) {
        terminal::CellStyle s;
        s.foreground = foreground;
        s.background = background;
        s.bold = bold;
        return s;
    };
    std::string out;
    terminal::set_style(out, state, codes, style(7, 4), terminal::ColourDepth::sixteen);
    EXPECT_EQ(out, "\x1b[m\x1b[37;44m");  // nothing known: from plain
    out.clear();
    terminal::set_style(out, state, codes, style(0, 4), terminal::ColourDepth::sixteen);
    EXPECT_EQ(out, "\x1b[30m");
    out.clear();
    terminal::set_style(out, state, codes, style(0, 4), terminal::ColourDepth::sixteen);
    EXPECT_EQ(out, "");
    out.clear();
    // The background is still 4, so only bold and the new foreground appear, joined in one
    // sequence.
    terminal::set_style(out, state, codes, style(7, 4, true), terminal::ColourDepth::eight);
    EXPECT_EQ(out, "\x1b[1;37m");
    out.clear();
    // The entry has no code for bold off alone. Its sgr0 drops the colours as well, so both have
    // to be sent again.
    terminal::set_style(out, state, codes, style(7, 4), terminal::ColourDepth::eight);
    EXPECT_EQ(out, "\x1b[m\x1b[37;44m");  // bold off goes through plain
}

}  // namespace
}  // namespace terminal_test
