// A long copy on the screen and under Esc. The machine's clock moves a tenth of a second at each
// reading, and a copy reads it at its start and after each block, so a file of dozens of blocks
// runs for seconds: after the first second its working message gets the share copied and the
// rate at the right end of the message line, and Esc stops it with the destination as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/test_machine.h"

namespace {

using support::check;
using support::keys;
using support::messages_shown;
using support::pointer_on;
using support::Script;
using support::TestMachine;
using support::typed_ahead;
using support::typed_ahead_at;

constexpr uint32_t noon = 12 * 360000;     // the clock's start, in hundredths of a second
constexpr uint32_t tenth = 10;             // what the clock moves at each reading
constexpr std::size_t big_size = 2 << 20;  // dozens of blocks of the copy buffer
constexpr const char* old_bytes = "the old BIG.BIN";
constexpr const char* command_bar =
    "cLearmarks  View  Edit  Copy  Delete  Move  Rename  Backup  eXecute  Shell  Quit";

std::string big_content() {
    std::string content(big_size, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>((i * 131) >> 7);
    }
    return content;
}

support::MachineOptions timed(uint32_t start = noon) {
    return {.start_subdir = "SRC", .clock_step = tenth, .clock_start = start};
}

// trelm starts in C:\SRC (".", "..", BIG.BIN, Z.TXT); the keys below show C:\DST on the right
// and put the left window's pointer on BIG.BIN.
void source_tree(TestMachine& m) {
    m.dir.write_file("SRC/BIG.BIN", big_content());
    m.dir.write_file("SRC/Z.TXT", "zulu");
    m.dir.make_dir("DST");
}
Script on_big_with_destination() {
    return keys({"F6", "\\DST", "Enter", "Left", "Down", "Down"});
}
// From here on the frames are those of the command's work.
Script watch(TestMachine& m) {
    return check([&m] { m.front.frames.clear(); });
}
Script command_keys(const std::vector<std::string>& names) {
    Script script;
    for (const std::string& name : names) script.steps.push_back(keys({name}).front());
    return script;
}

struct ShownCase {
    const char* name;
    std::vector<std::string> command;  // the keys up to the last question
    std::string message;               // the working message, empty for none
    std::string count;                 // which file of how many, with its blanks
};

const ShownCase shown_cases[] = {
    {"marked", {"F9", "F9", "C", "M"}, "Copying BIG.BIN", "1/2  "},
    {"all", {"C", "A"}, "Copying BIG.BIN", "1/2  "},
    {"current entry", {"C", "C"}, "", ""},
    {"backup", {"B"}, "Backing up BIG.BIN", ""},
};

// The message line as it stood in each frame of the copy of BIG.BIN, from its working message
// on, and the column of the hardware cursor in those frames.
struct Story {
    std::vector<std::string> lines;
    std::vector<int> cursor_columns;
};
Story story_of_big(const TestMachine& m, const std::string& message) {
    Story story;
    bool started = message.empty();
    for (const support::Frame& frame : m.front.frames) {
        std::string line = support::frame_text(frame, 24, 0, 79);
        if (!started) started = line.rfind(" " + message + " ", 0) == 0;
        if (!started) continue;
        if (!message.empty() && line.rfind(" " + message + " ", 0) != 0) break;
        if (message.empty() && line.find('%') == std::string::npos) continue;
        if (story.lines.empty() || story.lines.back() != line) {
            story.lines.push_back(line);
            story.cursor_columns.push_back(frame.cursor_column);
        }
    }
    return story;
}

TEST(CopyProgress, ALongCopyShowsItsShareAndRateBesideItsMessage) {
    for (const ShownCase& c : shown_cases) {
        SCOPED_TRACE(c.name);
        TestMachine m(timed());
        source_tree(m);
        m.run({on_big_with_destination(), command_keys(c.command), watch(m), keys({"y", "Q"})});
        EXPECT_EQ(m.dir.read_file("DST/BIG.BIN"), big_content());
        Story story = story_of_big(m, c.message);
        // The first second shows the message alone; then the figure, a few times a second, up
        // to the end of the copy, every time right-aligned in the last columns.
        ASSERT_GE(story.lines.size(), 5u) << m.dump();
        std::string alone = " " + c.message;
        if (!c.message.empty()) {
            EXPECT_EQ(story.lines[0], alone + std::string(80 - alone.size(), ' '));
        }
        const std::regex figure("^ " + c.message + " +" + c.count + "([0-9]+)%  ([0-9]+) KB/s$");
        int last_share = -1;
        std::string first_rate;
        for (std::size_t i = c.message.empty() ? 0 : 1; i < story.lines.size(); ++i) {
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(story.lines[i], parts, figure)) << story.lines[i];
            int share = std::stoi(parts[1]);
            EXPECT_GT(share, last_share) << story.lines[i];
            EXPECT_LE(share, 100);
            last_share = share;
            // Every block takes the same tenth, so the rate stays what it was.
            if (first_rate.empty()) first_rate = parts[2];
            EXPECT_EQ(parts[2], first_rate) << story.lines[i];
            // The cursor stays behind the message, where the message put it.
            EXPECT_EQ(story.cursor_columns[i], 1 + static_cast<int>(c.message.size()));
        }
        EXPECT_GE(last_share, 80);
    }
}

// A file copied within a second shows its message alone, also after a long one in the set;
// a copy going on over midnight shows the figures it shows at noon.
TEST(CopyProgress, AShortCopyShowsItsMessageAloneAndMidnightChangesNothing) {
    std::vector<std::string> at_noon;
    for (uint32_t start : {noon, 24 * 360000u - 50}) {
        TestMachine m(timed(start));
        source_tree(m);
        m.run(
            {on_big_with_destination(), keys({"F9", "F9", "C", "M"}), watch(m), keys({"y", "Q"})});
        std::vector<std::string> shown = messages_shown(m);
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown[0], "Copying BIG.BIN");
        EXPECT_EQ(shown[shown.size() - 2], "Copying Z.TXT");
        EXPECT_EQ(shown.back(), command_bar);
        if (at_noon.empty()) {
            at_noon = shown;
        } else {
            EXPECT_EQ(shown, at_noon);
        }
    }
}

// Every name in a host directory, hidden ones too, in order.
std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct StopCase {
    const char* name;
    std::vector<std::string> command;     // the keys up to the last question
    std::vector<std::string> answers;     // the keys after Esc
    bool old_file;                        // the destination has a BIG.BIN of its own
    std::vector<std::string> last_shown;  // the message lines from the stop on
    bool z_copied;
    bool named = false;  // the copy stands under a hidden name while it is written
};

const StopCase stop_cases[] = {
    {"marked, stop there",
     {"F9", "F9", "C", "M"},
     {"n"},
     true,
     {"Continue with the next file?", command_bar},
     false},
    {"marked, go on",
     {"F9", "F9", "C", "M"},
     {"y"},
     true,
     {"Continue with the next file?", "Copying Z.TXT", command_bar},
     true},
    {"marked, under a hidden name",
     {"F9", "F9", "C", "M"},
     {"n"},
     false,
     {"Continue with the next file?", command_bar},
     false,
     true},
    {"current entry", {"C", "C"}, {}, false, {command_bar}, false},
    {"backup",
     {"B"},
     {"Space"},
     true,
     {support::waiting("Backup operation aborted"), command_bar},
     false},
};

TEST(CopyProgress, EscStopsTheCopyAndTheDestinationKeepsWhatItHad) {
    for (const StopCase& c : stop_cases) {
        SCOPED_TRACE(c.name);
        TestMachine m(timed());
        source_tree(m);
        if (c.old_file) m.dir.write_file("DST/BIG.BIN", old_bytes);
        Script answers;
        for (const std::string& key : c.answers) answers.steps.push_back(keys({key}).front());
        Script road = check([&m, &c] { m.machine.files.set_unnamed_files(!c.named); });
        // Esc comes a second and a half into the copy, with its figure on the line.
        m.run({road, on_big_with_destination(), command_keys(c.command), watch(m), keys({"y"}),
               typed_ahead_at(noon + 150, {"Esc"}), answers, keys({"Q"})});
        EXPECT_EQ(m.dir.read_file("SRC/BIG.BIN"), big_content());
        std::vector<std::string> left;  // what the destination holds afterwards
        if (c.old_file) left.push_back("BIG.BIN");
        if (c.z_copied) left.push_back("Z.TXT");
        EXPECT_EQ(names_in(m.dir.at("DST")), left);
        if (c.old_file) {
            EXPECT_EQ(m.dir.read_file("DST/BIG.BIN"), old_bytes);
        }
        std::vector<std::string> shown = messages_shown(m);
        std::size_t figures = 0;
        for (const std::string& line : shown) {
            if (line.find("% ") != std::string::npos) ++figures;
        }
        EXPECT_GE(figures, 1u) << "the copy was stopped before its figure showed";
        ASSERT_GE(shown.size(), c.last_shown.size());
        EXPECT_EQ(std::vector<std::string>(shown.end() - c.last_shown.size(), shown.end()),
                  c.last_shown);
        EXPECT_FALSE(m.front.ran_out);
    }
}

// A key other than Esc pressed during a copy leaves the copy alone and is read afterwards.
TEST(CopyProgress, AnotherKeyPressedDuringACopyWaitsForTheKeyLoop) {
    TestMachine m(timed());
    source_tree(m);
    bool pointer_moved = false;
    m.run({on_big_with_destination(), keys({"C", "C", "y"}), typed_ahead({"Down"}),
           check([&] { pointer_moved = pointer_on(m, 1, 3); }), keys({"Q"})});
    EXPECT_EQ(m.dir.read_file("DST/BIG.BIN"), big_content());
    EXPECT_TRUE(pointer_moved) << m.dump();
}

}  // namespace
