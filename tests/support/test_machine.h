#pragma once
// A whole PC for one test: a platform over a fresh temporary directory mapped as C:, the
// program's own start-up and key loop, and a scripted keyboard whose steps are keys, typed text
// and checks. A check reads the 80x25 cells and the files.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front.h"
#include "platform/platform.h"
#include "support/recorded_exec.h"
#include "support/temp_dir.h"

namespace support {

// One step of a script: a key press, or a check run when the program next waits for a key.
struct Step {
    bool is_check = false;
    keyboard::PcKey key;
    std::function<void()> check;
    bool typed_ahead = false;  // pressed while the program works: the keyboard status sees it
    uint32_t pressed_at = 0;   // a key typed ahead is there from this time of day on (0: at once)
};

// Steps from names: "F1".."F10", "S-F1".."S-F10", "Up", "Down", "Left", "Right", "Home",
// "End", "PgUp", "PgDn", "C-Home", "C-End", "Tab", "S-Tab", "Enter", "Esc", "Space", "BS";
// any other text is typed character by character.
std::vector<Step> keys(std::initializer_list<std::string> names);
Step check(std::function<void()> body);
// Keys pressed while the program works, before it next waits for a key: they wait in the
// keyboard, where the keyboard status call finds the first of them.
std::vector<Step> typed_ahead(std::initializer_list<std::string> names);
// Keys typed ahead once the machine's clock has reached a time of day, in hundredths.
std::vector<Step> typed_ahead_at(uint32_t time_of_day, std::initializer_list<std::string> names);

// A script: keys, texts and checks in the order they run.
struct Script {
    Script() = default;
    Script(std::vector<Step> list) : steps(std::move(list)) {}
    Script(std::initializer_list<Script> parts) {
        for (const Script& part : parts)
            steps.insert(steps.end(), part.steps.begin(), part.steps.end());
    }
    Script(Step step) : steps{std::move(step)} {}
    std::vector<Step> steps;
};

// The screen as the front showed it once.
struct Frame {
    std::array<video::Cell, video::columns * video::rows> cells{};
    int cursor_row = 0;
    int cursor_column = 0;
};

// The PC's clock of a test: it starts at a time of day and moves a fixed step at each reading,
// so that a copy's time is that of its blocks and nothing else.
class SteppingClock : public pc::Clock {
  public:
    uint32_t time_of_day() override;
    uint32_t now = 12 * 360000;  // hundredths since midnight: noon
    uint32_t step = 0;           // hundredths each reading moves on; 0 stands the clock still
};

class ScriptedFront : public platform::Front {
  public:
    keyboard::PcKey wait_key() override;
    // Every moment at which the terminal would paint keeps a frame of a changed screen.
    void at_work() override { keep_frame(); }
    std::optional<keyboard::PcKey> peek_key() override;
    void host_name_line(std::string_view host_path) override { host_name = host_path; }
    void console_output(uint8_t byte) override { console += static_cast<char>(byte); }
    void mode_changed(int mode) override { modes.push_back(mode); }
    void terminate() override { terminated = true; }

    std::deque<Step> steps;
    std::string host_name;   // the host path of the entry pointed at, as last given to the front
    std::string console;     // what the program wrote with DOS console output
    std::vector<int> modes;  // video modes set, in order
    bool terminated = false;
    int keys_waited = 0;   // times the program waited for a key
    bool ran_out = false;  // the script ended while the program still wanted keys
    int bail_out_keys = 0;
    video::Video* screen = nullptr;  // the machine's video cells
    const SteppingClock* clock = nullptr;
    std::vector<Frame> frames;  // every screen shown, at work and before each key wait

  private:
    void keep_frame();
};

struct MachineOptions {
    std::vector<std::string> args;    // the command line after the program name
    int memory_kb = 0;                // TRELM_MEMORY; 0 for 640 KB
    bool colour = true;               // the adapter is a colour one
    std::string drives;               // extra drive mappings after C=<temp dir>; "@" stands for it
    std::string start_subdir;         // host working directory below the temp dir
    std::string last_directory_file;  // TRELM_LASTDIR
    std::string editor;               // the user's own editor: $VISUAL, else $EDITOR
    uint32_t clock_step = 0;          // hundredths of a second the clock moves at each reading
    uint32_t clock_start = 12 * 360000;  // time of day the clock starts at, in hundredths
};

class TestMachine {
  public:
    explicit TestMachine(MachineOptions options = {});
    ~TestMachine();

    // Starts the program as a new process on this machine (the files made since the machine
    // was built are there) and runs it with the script; returns when the program ends.
    void run(Script script);
    void add(Script script);

    // Screen row as UTF-8 glyphs (80 of them).
    std::string row(int r) const;
    // Text of a row between two columns inclusive.
    std::string text(int r, int from, int to) const;
    uint8_t attribute(int r, int c) const;
    uint8_t character(int r, int c) const;
    int cursor_row() const;
    int cursor_column() const;
    std::string dump() const;  // the whole screen, for failure messages
    // Row r as each frame the program showed had it, a row that stood in several frames in a
    // row once: the story of that row while the program worked.
    std::vector<std::string> rows_shown(int r) const;

    TempDir dir;
    platform::Settings settings;
    platform::Platform machine;
    ScriptedFront front;
    RecordedExec exec;  // the children the program started
    SteppingClock clock;
    MachineOptions options;
};

// The UTF-8 glyph of a code page 437 byte.
std::string glyph(uint8_t character);

// Text of a frame's row between two columns inclusive.
std::string frame_text(const Frame& frame, int r, int from, int to);

}  // namespace support
