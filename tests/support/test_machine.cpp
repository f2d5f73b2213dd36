#include "support/test_machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/keyboard/code_page_437.h"

namespace support {

namespace {

using keyboard::PcKey;

const std::map<std::string, PcKey>& named_keys() {
    static const std::map<std::string, PcKey> table = {
        {"F1", keyboard::extended(0x3B)},    {"F2", keyboard::extended(0x3C)},
        {"F3", keyboard::extended(0x3D)},    {"F4", keyboard::extended(0x3E)},
        {"F5", keyboard::extended(0x3F)},    {"F6", keyboard::extended(0x40)},
        {"F7", keyboard::extended(0x41)},    {"F8", keyboard::extended(0x42)},
        {"F9", keyboard::extended(0x43)},    {"F10", keyboard::extended(0x44)},
        {"S-F1", keyboard::extended(0x54)},  {"S-F2", keyboard::extended(0x55)},
        {"S-F3", keyboard::extended(0x56)},  {"S-F4", keyboard::extended(0x57)},
        {"S-F5", keyboard::extended(0x58)},  {"S-F6", keyboard::extended(0x59)},
        {"S-F7", keyboard::extended(0x5A)},  {"S-F8", keyboard::extended(0x5B)},
        {"S-F9", keyboard::extended(0x5C)},  {"S-F10", keyboard::extended(0x5D)},
        {"Home", keyboard::extended(0x47)},  {"Up", keyboard::extended(0x48)},
        {"PgUp", keyboard::extended(0x49)},  {"Left", keyboard::extended(0x4B)},
        {"Right", keyboard::extended(0x4D)}, {"End", keyboard::extended(0x4F)},
        {"Down", keyboard::extended(0x50)},  {"PgDn", keyboard::extended(0x51)},
        {"C-End", keyboard::extended(0x75)}, {"C-Home", keyboard::extended(0x77)},
        {"S-Tab", keyboard::extended(0x0F)}, {"Tab", keyboard::character(9)},
        {"Enter", keyboard::character(13)},  {"Esc", keyboard::character(27)},
        {"Space", keyboard::character(32)},  {"BS", keyboard::character(8)},
    };
    return table;
}

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::string glyph(uint8_t character) {
    return utf8(keyboard::unicode_of(character));
}

std::vector<Step> keys(std::initializer_list<std::string> names) {
    std::vector<Step> steps;
    for (const std::string& name : names) {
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

keyboard::PcKey ScriptedFront::wait_key() {
    ++keys_waited;
    while (!steps.empty()) {
        Step step = std::move(steps.front());
        steps.pop_front();
        if (!step.is_check) return step.key;
        step.check();
    }
    // The script is over but the program wants more: fail, then leave every prompt with Esc
    // and the key loop with Q. A program that still asks after that is stuck.
    if (!ran_out) ADD_FAILURE() << "the program waited for a key after the script ended";
    ran_out = true;
    if (++bail_out_keys > 200) {
        std::fprintf(stderr, "the program does not end after the script ran out\n");
        std::abort();
    }
    return bail_out_keys % 2 == 1 ? keyboard::character(27) : keyboard::character('Q');
}

TestMachine::TestMachine(MachineOptions machine_options) : options(std::move(machine_options)) {
    settings.args = options.args;
    settings.drives = "C=" + dir.path();
    if (!options.drives.empty()) {
        std::string more = options.drives;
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
    std::string message;
    bool started = platform::start(machine, settings, message);
    EXPECT_TRUE(started) << message;
    machine.front = &front;
    machine.exec = &exec;
    platform::install(&machine);
}

TestMachine::~TestMachine() {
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

std::string TestMachine::dump() const {
    std::string out;
    for (int r = 0; r < video::rows; ++r) out += row(r) + "\n";
    return out;
}

}  // namespace support
