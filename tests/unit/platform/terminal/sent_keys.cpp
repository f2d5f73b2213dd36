#include "unit/platform/terminal/sent_keys.h"

namespace sent_keys {

namespace {

constexpr std::array<const char*, 10> pc_function_keys = {
    "\033OP",   "\033OQ",   "\033OR",   "\033OS",   "\033[15~",
    "\033[17~", "\033[18~", "\033[19~", "\033[20~", "\033[21~"};

constexpr std::array<const char*, 10> vt220_function_keys = {
    "\033[11~", "\033[12~", "\033[13~", "\033[14~", "\033[15~",
    "\033[17~", "\033[18~", "\033[19~", "\033[20~", "\033[21~"};

// xterm's Shift modifier: parameter 2.
constexpr std::array<const char*, 10> xterm_shifted_keys = {
    "\033[1;2P",  "\033[1;2Q",  "\033[1;2R",  "\033[1;2S",  "\033[15;2~",
    "\033[17;2~", "\033[18;2~", "\033[19;2~", "\033[20;2~", "\033[21;2~"};

// The older form of xterm's Shift-F1 to Shift-F4, after SS3.
constexpr std::array<const char*, 10> ss3_shifted_keys = {
    "\033O2P",    "\033O2Q",    "\033O2R",    "\033O2S",    "\033[15;2~",
    "\033[17;2~", "\033[18;2~", "\033[19;2~", "\033[20;2~", "\033[21;2~"};

// A VT220's F11 to F20, which VT220-style terminals send for Shift-F1 to Shift-F10.
constexpr std::array<const char*, 10> vt220_upper_keys = {
    "\033[23~", "\033[24~", "\033[25~", "\033[26~", "\033[28~",
    "\033[29~", "\033[31~", "\033[32~", "\033[33~", "\033[34~"};

// xterm and the terminals that follow it: VTE (GNOME Terminal and friends), alacritty, kitty.
constexpr KeyBytes xterm = {pc_function_keys, xterm_shifted_keys, "\033OH",    "\033OF",  "\033[5~",
                            "\033[6~",        "\033[1;5H",        "\033[1;5F", "\033[Z",  "\033OA",
                            "\033OB",         "\033OD",           "\033OC",    "\033[23~"};

// tmux and screen send xterm's keys with the VT220's Home and End; screen passes the modified
// keys through as the outer terminal (here an xterm) sends them.
constexpr KeyBytes multiplexer = {
    pc_function_keys, xterm_shifted_keys, "\033[1~", "\033[4~", "\033[5~", "\033[6~", "\033[1;5H",
    "\033[1;5F",      "\033[Z",           "\033OA",  "\033OB",  "\033OD",  "\033OC",  "\033[23~"};

// st: as tmux, but Ctrl-Home sends Home.
constexpr KeyBytes st = {
    pc_function_keys, xterm_shifted_keys, "\033[1~", "\033[4~", "\033[5~", "\033[6~", nullptr,
    "\033[1;5F",      "\033[Z",           "\033OA",  "\033OB",  "\033OD",  "\033OC",  "\033[23~"};

constexpr KeyBytes konsole = {pc_function_keys, ss3_shifted_keys, "\033OH",    "\033OF",  "\033[5~",
                              "\033[6~",        "\033[1;5H",      "\033[1;5F", "\033[Z",  "\033OA",
                              "\033OB",         "\033OD",         "\033OC",    "\033[23~"};

// The rxvt family: its keypad set-up leaves the cursor keys in their normal mode.
constexpr KeyBytes rxvt = {
    vt220_function_keys, vt220_upper_keys, "\033[7~", "\033[8~", "\033[5~", "\033[6~", "\033[7^",
    "\033[8^",           "\033[Z",         "\033[A",  "\033[B",  "\033[D",  "\033[C",  "\033[23~"};

// The Linux console: F1 to F5 of its own, no Ctrl-Home or Ctrl-End apart from Home and End,
// Shift-Tab as Esc Tab.
constexpr KeyBytes linux_console = {{"\033[[A", "\033[[B", "\033[[C", "\033[[D", "\033[[E",
                                     "\033[17~", "\033[18~", "\033[19~", "\033[20~", "\033[21~"},
                                    vt220_upper_keys,
                                    "\033[1~",
                                    "\033[4~",
                                    "\033[5~",
                                    "\033[6~",
                                    nullptr,
                                    nullptr,
                                    "\033\t",
                                    "\033[A",
                                    "\033[B",
                                    "\033[D",
                                    "\033[C",
                                    "\033[23~"};

// PuTTY in its default function-key mode; Ctrl does not change Home or End.
constexpr KeyBytes putty = {vt220_function_keys,
                            vt220_upper_keys,
                            "\033[1~",
                            "\033[4~",
                            "\033[5~",
                            "\033[6~",
                            nullptr,
                            nullptr,
                            "\033[Z",
                            "\033OA",
                            "\033OB",
                            "\033OD",
                            "\033OC",
                            "\033[23~"};

constexpr Terminal known_terminals[] = {
    {"xterm", &xterm},
    {"xterm-256color", &xterm},
    {"rxvt-unicode-256color", &rxvt},
    {"rxvt", &rxvt},
    {"screen-256color", &multiplexer},
    {"tmux-256color", &multiplexer},
    {"linux", &linux_console},
    {"putty-256color", &putty},
    {"vte-256color", &xterm},
    {"konsole-256color", &konsole},
    {"xterm-kitty", &xterm},
    {"alacritty", &xterm},
    {"st-256color", &st},
};

}  // namespace

std::span<const Terminal> terminals() {
    return known_terminals;
}

}  // namespace sent_keys
