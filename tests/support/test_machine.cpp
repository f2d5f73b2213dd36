/*
 * Runs the platform against a script in place of a user. Helpers turn key names and check bodies
 * into steps, TestMachine queues them in its front, and wait_key hands the keys out one by one,
 * running the checks that stand before each. The screen is read from the live cells, or from the
 * frames kept when the program works or waits on a changed screen. The installed platform points
 * into the TestMachine, which must outlive the run.
 */
#include "support/test_machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "dos/keys.h"
#include "platform/keyboard/code_page_437.h"

namespace support {

namespace {

using keyboard::PcKey;

// The names of the keys a script presses, as the keyboard delivers them.
const std::map<std::string, PcKey>& named_keys() {
    using namespace keyboard;
    auto ordinary = [](dos::KeyCode code) { return character(static_cast<uint8_t>(code)); };
    static const std::map<std::string, PcKey> table = {
        {"F1", extended(f1)},
        {"F2", extended(f2)},
        {"F3", extended(f3)},
        {"F4", extended(f4)},
        {"F5", extended(f5)},
        {"F6", extended(f6)},
        {"F7", extended(f7)},
        {"F8", extended(f8)},
        {"F9", extended(f9)},
        {"F10", extended(f10)},
        {"S-F1", extended(shift_f1)},
        {"S-F2", extended(shift_f2)},
        {"S-F3", extended(shift_f3)},
        {"S-F4", extended(shift_f4)},
        {"S-F5", extended(shift_f5)},
        {"S-F6", extended(shift_f6)},
        {"S-F7", extended(shift_f7)},
        {"S-F8", extended(shift_f8)},
        {"S-F9", extended(shift_f9)},
        {"S-F10", extended(shift_f10)},
        {"Home", extended(home)},
        {"Up", extended(up)},
        {"PgUp", extended(page_up)},
        {"Left", extended(left)},
        {"Right", extended(right)},
        {"End", extended(end)},
        {"Down", extended(down)},
        {"PgDn", extended(page_down)},
        {"C-End", extended(ctrl_end)},
        {"C-Home", extended(ctrl_home)},
        {"S-Tab", extended(shift_tab)},
        {"Tab", ordinary(dos::key_tab)},
        {"Enter", ordinary(dos::key_enter)},
        {"Esc", ordinary(dos::key_esc)},
        {"Space", ordinary(dos::key_space)},
        {"BS", ordinary(dos::key_backspace)},
    };
    return table;
}

}  // namespace

std::string glyph(uint8_t character) {
    std::string text;
    keyboard::append_utf8(text, character);
    return text;
}

std::vector<Step> keys(std::initializer_list<std::string> names) {
    std::vector<Step> steps;
    for (const std::string& name : names) {
        // A whole name wins over its letters: "Up" is one arrow key, while "up" is typed as u and
        // p. An empty name adds nothing.
        auto found = named_keys().find(name);
        if (found != named_keys().end()) {
            steps.push_back(Step{false, found->second, {}});
            continue;
        }
        for (char c : name)
            steps.push_back(Step{false, keyboard::character(static_cast<uint8_t>(c)), {}});
    }
    return steps;
}

Step check(std::function<void()> body) {
    return Step{true, {}, std::move(body)};
}

std::vector<Step> typed_ahead(std::initializer_list<std::string> names) {
    std::vector<Step> steps = keys(names);
    for (Step& step : steps) step.typed_ahead = true;
    return steps;
}

std::vector<Step> typed_ahead_at(uint32_t time_of_day, std::initializer_list<std::string> names) {
    std::vector<Step> steps = typed_ahead(names);
    for (Step& step : steps) step.pressed_at = time_of_day;
    return steps;
}

// Clearing changed here makes each picture count once: until it is set again, further calls add no
// frame.
void ScriptedFront::keep_frame() {
    if (screen == nullptr || !screen->changed) return;
    frames.push_back(Frame{screen->cells, screen->cursor_row, screen->cursor_column});
    screen->changed = false;
}

// Looks at the front step only and leaves it queued for wait_key. A check or an ordinary key at
// the front therefore hides typed-ahead keys behind it until wait_key has passed it.
std::optional<keyboard::PcKey> ScriptedFront::peek_key() {
    if (steps.empty() || !steps.front().typed_ahead) return std::nullopt;
    if (clock != nullptr && clock->now < steps.front().pressed_at) return std::nullopt;
    return steps.front().key;
}

// Keeps the frame before the checks run, so a check finds the present screen in frames too.
// Typed-ahead keys come out here as well, whatever their pressed_at.
keyboard::PcKey ScriptedFront::wait_key() {
    keep_frame();
    ++keys_waited;
    while (!steps.empty()) {
        // The step leaves the queue before its check runs, so the body may add steps without
        // disturbing it.
        Step step = std::move(steps.front());
        steps.pop_front();
        if (!step.is_check) return step.key;
        step.check();
    }
    // The script is over but the program wants more: fail, then leave every prompt with Esc
    // and the key loop with Q. A program that still asks after that is stuck.
    if (!ran_out) ADD_FAILURE() << "the program waited for a key after the script ended";
    ran_out = true;
    // Requests 1 to 200 get Esc and Q in turn, beginning with Esc; the 201st aborts the test
    // process.
    if (++bail_out_keys > 200) {
        std::fprintf(stderr, "the program does not end after the script ran out\n");
        std::abort();
    }
    return bail_out_keys % 2 == 1 ? keyboard::character(dos::key_esc) : keyboard::character('Q');
}

uint32_t SteppingClock::time_of_day() {
    // Moves before it answers: from 4320000 with step 5 the first reading is 4320005. The
    // remainder wraps the time at midnight.
    now = (now + step) % pc::hundredths_per_day;
    return now;
}

TestMachine::TestMachine(MachineOptions machine_options) : options(std::move(machine_options)) {
    settings.args = options.args;
    settings.drives = "C=" + dir.path();
    if (!options.drives.empty()) {
        std::string more = options.drives;
        // Each @ becomes the temporary directory: "D=@/usb" maps D to usb below it. The search
        // resumes behind the inserted path, so an @ in that path is not replaced again.
        for (std::size_t at = more.find('@'); at != std::string::npos; at = more.find('@', at)) {
            more.replace(at, 1, dir.path());
            at += dir.path().size();
        }
        settings.drives += ";" + more;
    }
    settings.working_directory = dir.path();
    // A process starts in a directory that exists.
    if (!options.start_subdir.empty()) {
        if (!dir.exists(options.start_subdir)) dir.make_dir(options.start_subdir);
        settings.working_directory += "/" + options.start_subdir;
    }
    settings.memory_kb = options.memory_kb;
    settings.last_directory_file = options.last_directory_file;
    settings.colour = options.colour;
    settings.editor = options.editor;
    std::string message;
    bool started = platform::start(machine, settings, message);
    EXPECT_TRUE(started) << message;
    // These are pointers to members of this object; front shares the clock and the video cells
    // with the machine.
    machine.front = &front;
    machine.exec = &exec;
    clock.now = options.clock_start;
    clock.step = options.clock_step;
    machine.clock = &clock;
    front.clock = &clock;
    front.screen = &machine.video;
    platform::install(&machine);
}

TestMachine::~TestMachine() {
    // Members die after this body, so the installed platform pointer is cleared before its machine
    // goes.
    platform::install(nullptr);
}

void TestMachine::add(Script script) {
    for (Step& step : script.steps) front.steps.push_back(std::move(step));
}

std::string TestMachine::row(int r) const {
    return text(r, 0, 79);
}

std::string TestMachine::text(int r, int from, int to) const {
    std::string out;
    // A glyph may take several bytes in UTF-8, so a column is no byte offset in the result.
    for (int c = from; c <= to; ++c) out += glyph(character(r, c));
    return out;
}

uint8_t TestMachine::attribute(int r, int c) const {
    return video::cell(machine.video, r, c).attribute;
}

uint8_t TestMachine::character(int r, int c) const {
    return video::cell(machine.video, r, c).character;
}

int TestMachine::cursor_row() const {
    return machine.video.cursor_row;
}
int TestMachine::cursor_column() const {
    return machine.video.cursor_column;
}

std::string frame_text(const Frame& frame, int r, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c) {
        // Cells lie row by row: with 80 columns, row 2 column 3 is cell 163.
        out += glyph(frame.cells[static_cast<std::size_t>(r * video::columns + c)].character);
    }
    return out;
}

std::vector<std::string> TestMachine::rows_shown(int r) const {
    std::vector<std::string> shown;
    for (const Frame& frame : front.frames) {
        std::string row = frame_text(frame, r, 0, video::columns - 1);
        // Only neighbours are compared: A, A, B, A gives A, B, A.
        if (shown.empty() || shown.back() != row) shown.push_back(row);
    }
    return shown;
}

std::string TestMachine::dump() const {
    std::string out;
    for (int r = 0; r < video::rows; ++r) out += row(r) + "\n";
    return out;
}

}  // namespace support
