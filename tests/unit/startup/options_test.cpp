#include "startup/options.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dos/heap.h"
#include "dos/segment.h"
#include "screen/screen.h"
#include "support/test_machine.h"

namespace {

struct OptionCase {
    const char* tail;
    bool colour;
    bool return_to_start;
    bool terminal;
    const char* editor;
};

class OptionScan : public ::testing::TestWithParam<OptionCase> {};

// Puts the tail into the command tail copy as DOS leaves it and reads the options.
void scan(const std::string& text) {
    uint8_t* tail = dos::segment_at(dos::command_tail_copy_offset);
    std::memset(tail, 0, 128);
    tail[0] = static_cast<uint8_t>(text.size());
    std::memcpy(tail + 1, text.data(), text.size());
    tail[1 + text.size()] = '\r';
    dos::heap_init(dos::heap_start_offset, 56392);
    run::editor_command = dos::Near<char>{dos::heap_alloc(run::editor_command_capacity)};
    dos::write_text(run::editor_command.offset, run::editor_command_capacity, "");
    startup::return_to_start_dir = false;
    run::terminal_codes = false;
    screen::colour_display = true;
    startup::read_options();
}

TEST_P(OptionScan, FindsEachOptionAnywhereInEitherCase) {
    support::TestMachine machine;
    const OptionCase& c = GetParam();
    scan(c.tail);
    EXPECT_EQ(screen::colour_display, c.colour);
    EXPECT_EQ(startup::return_to_start_dir, c.return_to_start);
    EXPECT_EQ(run::terminal_codes, c.terminal);
    EXPECT_EQ(run::editor_command_text(), c.editor);
}

INSTANTIATE_TEST_SUITE_P(
    Tails, OptionScan,
    ::testing::Values(
        OptionCase{"", true, false, false, ""}, OptionCase{" /m", false, false, false, ""},
        OptionCase{" /M/R/H", false, true, true, ""}, OptionCase{" x/hy /r", true, true, true, ""},
        OptionCase{" /ec:\\tools\\ed.exe", true, false, false, "C:\\TOOLS\\ED.EXE "},
        OptionCase{" /m /ec:\\tools\\ed.exe", false, false, false, "C:\\TOOLS\\ED.EXE "},
        // Options inside the editor text count too, and stay part of it.
        OptionCase{" /ec:\\tools\\ed.exe /r", true, true, false, "C:\\TOOLS\\ED.EXE /R "},
        OptionCase{" /ec:\\util/mx\\ed.exe", false, false, false, "C:\\UTIL/MX\\ED.EXE "},
        // A blank after /E is the first character of the editor command.
        OptionCase{" /E c:\\ed.exe", true, false, false, " C:\\ED.EXE "},
        // Only the first /E counts.
        OptionCase{" /ea /eb", true, false, false, "A /EB "},
        // A slash without a known letter is ignored.
        OptionCase{" /x /", true, false, false, ""}),
    [](const ::testing::TestParamInfo<OptionCase>& tail) {
        return "Tail" + std::to_string(tail.index);
    });

TEST(OptionScan, EditorTextLongerThanItsBufferIsCutAndKeepsItsBlank) {
    support::TestMachine machine;
    std::string path = "c:\\" + std::string(100, 'a');
    scan(" /e" + path);
    std::string editor = run::editor_command_text();
    ASSERT_EQ(editor.size(), run::editor_command_capacity - 1u);
    EXPECT_EQ(editor.substr(0, 3), "C:\\");
    EXPECT_EQ(editor.back(), ' ');
    // The byte behind the buffer, the next heap block's header, is untouched.
    EXPECT_EQ(dos::segment_at(run::editor_command.offset)[run::editor_command_capacity - 1], 0);
}

}  // namespace
