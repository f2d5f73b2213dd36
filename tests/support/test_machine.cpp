#include "support/test_machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>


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

// Code page 437 as Unicode code points, the control range shown as glyphs.
const char32_t cp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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

std::string glyph(uint8_t character) { return utf8(cp437[character]); }

std::vector<Step> keys(std::initializer_list<std::string> names) {
    std::vector<Step> steps;
    for (const std::string& name : names) {
        auto found = named_keys().find(name);
        if (found != named_keys().end()) {
            steps.push_back(Step{false, found->second, {}});
            continue;
        }
        for (char c : name) steps.push_back(Step{false, keyboard::character(static_cast<uint8_t>(c)), {}});
    }
    return steps;
}

Step check(std::function<void()> body) { return Step{true, {}, std::move(body)}; }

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
    platform::Settings settings;
    settings.args = options.args;
    settings.drives = "C=" + dir.path();
    if (!options.drives.empty()) settings.drives += ";" + options.drives;
    settings.working_directory = dir.path();
    if (!options.start_subdir.empty()) settings.working_directory += "/" + options.start_subdir;
    settings.memory_kb = options.memory_kb;
    settings.colour = options.colour;
    std::string message;
    bool started = platform::start(machine, settings, message);
    EXPECT_TRUE(started) << message;
    machine.front = &front;
    platform::install(&machine);
}

TestMachine::~TestMachine() { platform::install(nullptr); }

void TestMachine::add(std::vector<Step> more) {
    for (Step& step : more) front.steps.push_back(std::move(step));
}

void TestMachine::add(Step step) { front.steps.push_back(std::move(step)); }

std::string TestMachine::row(int r) const { return text(r, 0, 79); }

std::string TestMachine::text(int r, int from, int to) const {
    std::string out;
    for (int c = from; c <= to; ++c) out += glyph(character(r, c));
    return out;
}

uint8_t TestMachine::attribute(int r, int c) const {
    return video::cell(machine.screen, r, c).attribute;
}

uint8_t TestMachine::character(int r, int c) const {
    return video::cell(machine.screen, r, c).character;
}

int TestMachine::cursor_row() const { return machine.screen.cursor_row; }
int TestMachine::cursor_column() const { return machine.screen.cursor_column; }

std::string TestMachine::dump() const {
    std::string out;
    for (int r = 0; r < video::rows; ++r) out += row(r) + "\n";
    return out;
}

}  // namespace support
