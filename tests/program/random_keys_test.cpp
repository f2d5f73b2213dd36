// Thousands of random keys over a random tree: after every key the screen keeps what a user
// relies on, nothing outside the drives changes, and at the end the tree holds only what the
// commands could have made. A failing seed prints its keys as a script to replay.
//
// MONKEY_SEEDS=FIRST-LAST runs those seeds instead of the kept ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "dos/heap.h"
#include "support/test_machine.h"
#include "windows/records.h"

namespace {

namespace fs = std::filesystem;

using support::check;
using support::keys;
using support::Script;
using support::TestMachine;

constexpr uint8_t full_block = 0xDB;
constexpr uint8_t left_half_block = 0xDD;
constexpr uint8_t right_half_block = 0xDE;
constexpr uint8_t pointer = 0x10;

// A small deterministic generator, the same on every library.
struct Random {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>(state >> 33);
    }
    std::size_t below(std::size_t n) { return next() % n; }
    bool one_in(std::size_t n) { return below(n) == 0; }
};

// A step that is no key: another program changes the files of the drives.
constexpr char host_change[] = "(another program)";

// What a step may be, with how often it is drawn: a key, or a few keys that belong together
// (a typed path and Enter).
struct Phrase {
    std::vector<std::string> keys;
    int weight;
};
const std::vector<Phrase>& vocabulary() {
    static const std::vector<Phrase> table = {
        {{"Up"}, 8},
        {{"Down"}, 12},
        {{"PgUp"}, 2},
        {{"PgDn"}, 2},
        {{"Home"}, 2},
        {{"End"}, 2},
        {{"C-Home"}, 1},
        {{"C-End"}, 2},
        {{"Left"}, 5},
        {{"Right"}, 5},
        {{"F1"}, 2},
        {{"F2"}, 2},
        {{"F3"}, 6},
        {{"F4"}, 6},
        {{"F5"}, 2},
        {{"F6"}, 2},
        {{"F7"}, 1},
        {{"F8"}, 1},
        {{"F9"}, 8},
        {{"F10"}, 2},
        {{"S-F1"}, 1},
        {{"S-F2"}, 1},
        {{"S-F3"}, 1},
        {{"S-F4"}, 1},
        {{"S-F5"}, 1},
        {{"S-F6"}, 1},
        {{"S-F7"}, 1},
        {{"S-F8"}, 1},
        {{"S-F9"}, 1},
        {{"S-F10"}, 1},
        {{"Tab"}, 3},
        {{"S-Tab"}, 2},
        {{"Space"}, 3},
        {{"Enter"}, 14},
        {{"Esc"}, 8},
        {{"BS"}, 2},
        {{"L"}, 1},
        {{"l"}, 1},
        {{"V"}, 2},
        {{"v"}, 1},
        {{"E"}, 1},
        {{"e"}, 1},
        {{"C"}, 4},
        {{"c"}, 2},
        {{"D"}, 3},
        {{"d"}, 1},
        {{"M"}, 3},
        {{"m"}, 1},
        {{"R"}, 2},
        {{"r"}, 1},
        {{"B"}, 2},
        {{"b"}, 1},
        {{"X"}, 1},
        {{"x"}, 1},
        {{"S"}, 1},
        {{"s"}, 1},
        {{"A"}, 3},
        {{"a"}, 1},
        {{"y"}, 14},
        {{"n"}, 3},
        {{"Y"}, 3},
        {{"N"}, 1},
        {{"1"}, 1},
        {{"2"}, 1},
        {{"7"}, 1},
        {{"0"}, 1},
        {{"Q"}, 1},
        {{host_change}, 2},
        {{"q"}, 1},
        {{".."}, 1},
        {{"\\"}, 1},
        {{"SUB"}, 1},
        {{"A:"}, 1},
        {{"..", "Enter"}, 3},
        {{"\\", "Enter"}, 3},
        {{"SUB", "Enter"}, 2},
        {{"A:", "Enter"}, 1},
        {{"C:\\X", "Enter"}, 2},
        {{"DEEP", "Enter"}, 1},
        {{"EMPTY", "Enter"}, 1},
        {{"MANY", "Enter"}, 2},
        {{"NEW", "Enter"}, 2},
        {{"*.*", "Enter"}, 1},
        {{"C:\\SUB", "Enter"}, 1},
        {{"NEW.TXT", "Enter"}, 1},
        {{"C:\\LONGDIR1\\LONGDIR2\\LONGDIR3\\LONGDIR4\\LONGDIR5", "Enter"}, 2},
        {{"C:\\HUGE", "Enter"}, 1},
        {{"D:", "Enter"}, 2},
        {{"D:\\", "Enter"}, 1},
        {{"R:", "Enter"}, 1},
        {{"I"}, 1},
        {{"F"}, 1},
    };
    return table;
}

std::vector<std::string> random_keys(Random& random, int count) {
    int total = 0;
    for (const Phrase& phrase : vocabulary()) total += phrase.weight;
    std::vector<std::string> out;
    while (static_cast<int>(out.size()) < count) {
        int pick = static_cast<int>(random.below(static_cast<std::size_t>(total)));
        for (const Phrase& phrase : vocabulary()) {
            if ((pick -= phrase.weight) < 0) {
                out.insert(out.end(), phrase.keys.begin(), phrase.keys.end());
                break;
            }
        }
    }
    return out;
}

// The keys as a script line a test can replay.
std::string as_script(const std::vector<std::string>& names, std::size_t count) {
    std::string out = "keys({";
    for (std::size_t i = 0; i < count && i < names.size(); ++i) {
        if (i) out += ", ";
        if (names[i] == host_change) {
            out += "/* another program */";
            continue;
        }
        out += "\"";
        for (char c : names[i]) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
        out += "\"";
    }
    return out + "})";
}

std::string bytes_of(Random& random, std::size_t size) {
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(random.below(256));
    return out;
}

// Drives C:, D: and the read-only R: are the directories "c", "d" and "r" of the test directory;
// "outside" stands beside them.
struct Tree {
    std::set<std::string> contents;  // the bytes of every file that ever existed
};

Tree build_tree(TestMachine& m, Random& random) {
    static const std::vector<std::string> names = {
        "README.TXT",
        "readme.txt",
        "My Report.txt",
        "a+b;c=d.txt",
        "many.dots.in.name",
        ".hidden",
        "Ärger.txt",
        "trailing.",
        "back\\slash.txt",
        "star*name?",
        "PROGRAM.EXE",
        "RUN.BAT",
        "x",
        "longer than eight characters.document",
        "UPPER.DOC",
        "-dash",
    };
    static const std::vector<std::string> places = {"", "SUB/", "Sub Dir/", "DEEP/A/B/"};
    static const std::vector<std::size_t> sizes = {1, 100, 511, 512, 513, 1025, 3000, 70000};
    Tree tree;
    m.dir.make_dir("c/EMPTY");
    m.dir.make_dir("c/X");
    // A path too long for one title line, a list longer than a window, and, for some seeds,
    // more entries than a list holds.
    m.dir.make_dir("c/LONGDIR1/LONGDIR2/LONGDIR3/LONGDIR4/LONGDIR5/LONGDIR6");
    m.dir.write_file("c/LONGDIR1/LONGDIR2/LONGDIR3/LONGDIR4/LONGDIR5/DEEPEST.TXT", "at the end");
    tree.contents.insert("at the end");
    for (int i = 0; i < 45; ++i) {
        std::string content = bytes_of(random, 1 + random.below(3000));
        tree.contents.insert(content);
        m.dir.write_file("c/MANY/FILE" + std::to_string(i) + ".DAT", content);
    }
    if (random.one_in(3)) {
        for (int i = 0; i < 805; ++i) {
            std::string content = "entry " + std::to_string(i);
            tree.contents.insert(content);
            m.dir.write_file("c/HUGE/H" + std::to_string(i), content);
        }
    }
    for (const std::string& place : places) {
        m.dir.make_dir("c/" + place);
        for (const std::string& name : names) {
            if (!random.one_in(3)) continue;
            std::string content = bytes_of(random, sizes[random.below(sizes.size())]);
            tree.contents.insert(content);
            m.dir.write_file("c/" + place + name, content);
        }
    }
    std::string locked = bytes_of(random, 700);
    tree.contents.insert(locked);
    m.dir.write_file("c/SUB/LOCKED.TXT", locked);
    chmod(m.dir.at("c/SUB/LOCKED.TXT").c_str(), 0444);
    for (const char* name : {"d/ON D.TXT", "d/SUB/IN.TXT", "r/PROTECTED.TXT"}) {
        std::string content = bytes_of(random, 1 + random.below(2000));
        tree.contents.insert(content);
        m.dir.write_file(name, content);
    }
    m.dir.write_file("outside/KEEP.TXT", "outside the drive");
    m.dir.make_dir("outside/DIR");
    return tree;
}

// Every entry beside the drives, with its mode, time and bytes.
std::map<std::string, std::string> outside_state(const TestMachine& m) {
    std::map<std::string, std::string> state;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(m.dir.path(), failed))
        state[entry.path().filename().string()] = "";
    for (auto it = fs::recursive_directory_iterator(m.dir.at("outside"), failed);
         it != fs::recursive_directory_iterator(); it.increment(failed)) {
        struct stat status {};
        lstat(it->path().c_str(), &status);
        std::string key = it->path().string();
        state[key] = std::to_string(status.st_mode) + " " + std::to_string(status.st_mtime);
        if (it->is_regular_file())
            state[key] += " " + m.dir.read_file(fs::relative(it->path(), m.dir.path()));
    }
    return state;
}

// Columns of a directory window on the screen.
struct Columns {
    int left;
    int right;
};
Columns columns_of(int w) {
    if (w == 1) return {0, 38};
    if (w == 2) return {41, 79};
    return {0, 79};
}

// What is wrong with the frame of a window, or empty.
std::string frame_fault(const TestMachine& m, int w) {
    Columns c = columns_of(w);
    auto ends_are = [&](int row, uint8_t left, uint8_t right) {
        return m.character(row, c.left) == left && m.character(row, c.right) == right;
    };
    if (!ends_are(0, full_block, full_block) && !ends_are(0, ' ', ' '))
        return "top frame row of window " + std::to_string(w);
    if (!ends_are(1, full_block, full_block)) return "title row of window " + std::to_string(w);
    if (!ends_are(2, left_half_block, right_half_block) && !ends_are(2, full_block, full_block))
        return "row 2 of window " + std::to_string(w);
    for (int row = 3; row <= 21; ++row) {
        if (!ends_are(row, left_half_block, right_half_block))
            return "side of window " + std::to_string(w) + " at row " + std::to_string(row);
    }
    if (!ends_are(22, full_block, full_block))
        return "bottom frame row of window " + std::to_string(w);
    return std::string();
}

bool two_line_title(const TestMachine& m, int w) {
    return m.character(2, columns_of(w).left) == full_block;
}

bool is_figure(const std::string& text) {
    // Five characters right-aligned (blanks, then digits), then the unit letter.
    std::size_t first = text.find_first_not_of(' ');
    if (text.size() != 6 || first == std::string::npos || first > 4) return false;
    for (std::size_t i = first; i < 5; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return std::string("KMGT").find(text[5]) != std::string::npos;
}

std::string status_fault(const TestMachine& m, int w) {
    Columns c = columns_of(w);
    std::string line = m.text(22, c.left + 1, c.right - 1);
    std::string middle = line.substr(16, 15);
    if (line.substr(0, 10) != "dir. size:" || !is_figure(line.substr(10, 6)) ||
        (middle != "     disk left:" && middle != "        marked:") ||
        !is_figure(line.substr(31, 6)))
        return "status line of window " + std::to_string(w) + ": \"" + line + "\"";
    return std::string();
}

// Exactly one pointer in the list area, on an entry unless the list shows none.
std::string pointer_fault(const TestMachine& m, int w) {
    Columns c = columns_of(w);
    int top = two_line_title(m, w) ? 3 : 2;
    int pointers = 0;
    int pointer_row = -1;
    bool any_entry = false;
    for (int row = top; row <= 21; ++row) {
        if (m.character(row, c.left + 2) == pointer) {
            ++pointers;
            pointer_row = row;
        }
        if (m.text(row, c.left + 3, c.left + 14) != std::string(12, ' ')) any_entry = true;
    }
    if (pointers != 1) return std::to_string(pointers) + " pointers in window " + std::to_string(w);
    if (any_entry && m.text(pointer_row, c.left + 3, c.left + 14) == std::string(12, ' '))
        return "the pointer of window " + std::to_string(w) + " stands on an empty line";
    return std::string();
}

// What the user would find wrong while the program waits for a key in a window (the key loop,
// a choice bar, the dump), or empty. A question or message on the bottom line may stand over
// a window that is being read again.
std::string screen_fault(const TestMachine& m) {
    if (m.machine.video.mode != 3 || m.cursor_row() > 22) return std::string();
    // A dump shows its page keys on the bottom row of its frame.
    if (m.row(22).find("PgDn  - page down or space") != std::string::npos) return frame_fault(m, 4);
    int current = windows::current_window;
    if (current != 1 && current != 2) return "current window " + std::to_string(current);
    for (int row = 0; row <= 22; ++row) {
        if (m.text(row, 39, 40) != "  ") return "between the windows at row " + std::to_string(row);
    }
    for (int w = 1; w <= 2; ++w) {
        std::string fault = frame_fault(m, w);
        if (!fault.empty()) return fault;
        const windows::Window& record = windows::window(w);
        bool help_over_status = record.mode == windows::mode_help && two_line_title(m, w);
        if (record.entries && record.mode != windows::mode_notice && !help_over_status) {
            fault = status_fault(m, w);
            if (!fault.empty()) return fault;
        }
    }
    if (windows::window(current).mode != windows::mode_list) return std::string();
    std::string fault = pointer_fault(m, current);
    if (!fault.empty()) return fault;
    Columns c = columns_of(current);
    if (m.cursor_column() != c.left + 1 || m.character(m.cursor_row(), c.left + 2) != pointer)
        return "the cursor is not on the pointer of window " + std::to_string(current);
    return std::string();
}

// Every file on the drives with bytes that no file had.
std::vector<std::string> made_up_files(const TestMachine& m, const Tree& tree) {
    std::vector<std::string> out;
    std::error_code failed;
    for (auto it = fs::recursive_directory_iterator(m.dir.path(), failed);
         it != fs::recursive_directory_iterator(); it.increment(failed)) {
        if (it->path().filename() == "outside") {
            it.disable_recursion_pending();
        } else if (it->is_symlink()) {
            out.push_back(it->path().string() + " (a link)");
        } else if (it->is_regular_file()) {
            std::string name = fs::relative(it->path(), m.dir.path()).string();
            if (!tree.contents.count(m.dir.read_file(name))) out.push_back(name);
        } else if (!it->is_directory()) {
            out.push_back(it->path().string() + " (not a file)");
        }
    }
    return out;
}

// Another program removes a file or a directory tree, writes a new file or renames one, on
// any drive; what it writes joins the bytes a file may hold.
void change_files(TestMachine& m, Tree& tree, Random& random) {
    std::vector<fs::path> files;
    std::vector<fs::path> directories;
    std::error_code failed;
    for (const char* drive : {"c", "d", "r"}) {
        for (auto it = fs::recursive_directory_iterator(m.dir.at(drive), failed);
             it != fs::recursive_directory_iterator(); it.increment(failed)) {
            if (it->is_directory()) directories.push_back(it->path());
            if (it->is_regular_file()) files.push_back(it->path());
        }
    }
    std::size_t what = random.below(4);
    if (what == 0 && !files.empty()) {
        fs::remove(files[random.below(files.size())], failed);
    } else if (what == 1 && !directories.empty() && random.one_in(3)) {
        fs::remove_all(directories[random.below(directories.size())], failed);
    } else if (what == 2 && !files.empty()) {
        fs::path from = files[random.below(files.size())];
        fs::rename(from, from.parent_path() / ("renamed " + std::to_string(random.below(99))),
                   failed);
    } else {
        fs::path place = directories.empty() ? fs::path(m.dir.at("c"))
                                             : directories[random.below(directories.size())];
        std::string content = bytes_of(random, 1 + random.below(5000));
        tree.contents.insert(content);
        m.dir.write_file(
            fs::relative(place / ("new " + std::to_string(random.below(99))), m.dir.path()),
            content);
    }
}

// The run under way, told on stderr when a sanitizer or an assertion ends the process.
struct Trail {
    uint64_t seed = 0;
    const std::vector<std::string>* names = nullptr;
    const std::size_t* pressed = nullptr;
};
Trail trail;

void tell_trail() {
    if (!trail.names) return;
    std::fprintf(stderr, "\nseed %llu ended the process after %s\n",
                 static_cast<unsigned long long>(trail.seed),
                 as_script(*trail.names, *trail.pressed).c_str());
}

void tell_trail_and_abort(int signal) {
    tell_trail();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The first fault the keys bring about on the seed's tree, with the screen at that moment;
// empty when there is none. `pressed` tells how many keys went in before it.
struct Outcome {
    std::string fault;
    std::string screen;
    std::size_t pressed = 0;
};

Outcome run_keys(uint64_t seed, const std::vector<std::string>& names) {
    Random random{seed * 2654435761u + 1};
    TestMachine m;
    Tree tree = build_tree(m, random);
    m.settings.drives =
        "C=" + m.dir.at("c") + ";D=" + m.dir.at("d") + ",label=SECOND;R=" + m.dir.at("r") + ",ro";
    // Some seeds run on a monochrome screen, with too little memory for children, or with an
    // editor.
    static const std::vector<std::vector<std::string>> options = {{}, {"/M"}, {}, {"/Eed"}};
    m.settings.args = options[seed % options.size()];
    if (seed % options.size() == 2) m.settings.memory_kb = 160;
    m.settings.working_directory = m.dir.at("c");
    const auto outside = outside_state(m);

    Outcome outcome;
    trail = Trail{seed, &names, &outcome.pressed};
    bool tail = false;
    auto report = [&](const std::string& what) {
        if (!outcome.fault.empty()) return;
        outcome.fault = what;
        outcome.screen = m.dump();
        // Leave at once: every prompt with Esc, then the key loop with Q.
        m.front.steps.clear();
        m.add(keys({"Esc", "Esc", "Q", "Esc", "Q"}));
        tail = true;
    };
    auto look = [&] {
        if (!outcome.fault.empty()) return;
        std::string seen = screen_fault(m);
        if (!seen.empty()) return report(seen);
        if (!dos::heap_consistent()) return report("the heap's free list is broken");
        if (outside_state(m) != outside) return report("a file outside the drives changed");
    };
    Script script;
    Random host{seed};
    for (const std::string& name : names) {
        script.steps.push_back(check([&] {
            look();
            ++outcome.pressed;
        }));
        if (name == host_change) {
            script.steps.push_back(check([&] { change_files(m, tree, host); }));
            continue;
        }
        for (support::Step& step : keys({name})) script.steps.push_back(step);
    }
    script.steps.push_back(check([&] {
        look();
        tail = true;
    }));
    for (int i = 0; i < 10; ++i) script.steps.push_back(keys({i % 2 ? "Q" : "Esc"}).front());

    // A Q among the random keys ends the program: it starts again on the tree as it is.
    m.run(script);
    for (int starts = 1; !tail && starts < 100; ++starts) m.run(Script{});
    trail = Trail{};
    if (!outcome.fault.empty()) return outcome;
    outcome.screen = m.dump();
    if (m.front.ran_out) outcome.fault = "Esc and Q did not end the program";
    for (const std::string& name : made_up_files(m, tree))
        outcome.fault = name + " holds bytes that no file had";
    if (outside_state(m) != outside) outcome.fault = "a file outside the drives changed";
    return outcome;
}

// Drops keys from a failing list as long as the same fault still comes.
std::vector<std::string> shorten(uint64_t seed, std::vector<std::string> names,
                                 const std::string& fault) {
    int runs = 0;
    for (std::size_t chunk = names.size() / 2; chunk >= 1 && runs < 300; chunk /= 2) {
        for (std::size_t at = 0; at < names.size() && runs < 300;) {
            std::vector<std::string> fewer = names;
            fewer.erase(fewer.begin() + static_cast<long>(at),
                        fewer.begin() + static_cast<long>(std::min(at + chunk, fewer.size())));
            ++runs;
            Outcome outcome = run_keys(seed, fewer);
            if (outcome.fault == fault) {
                if (outcome.pressed < fewer.size() && !outcome.screen.empty())
                    fewer.resize(outcome.pressed);
                names = fewer;
            } else {
                at += chunk;
            }
        }
    }
    return names;
}

std::pair<uint64_t, uint64_t> seeds() {
    const char* range = std::getenv("MONKEY_SEEDS");
    if (!range) return {1, 8};
    std::string text(range);
    std::size_t dash = text.find('-');
    uint64_t first = std::stoull(text.substr(0, dash));
    return {first, dash == std::string::npos ? first : std::stoull(text.substr(dash + 1))};
}

TEST(RandomKeys, ScreenAndFilesStaySoundUnderThousandsOfKeys) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(tell_trail);
#endif
    std::signal(SIGABRT, tell_trail_and_abort);
    std::signal(SIGSEGV, tell_trail_and_abort);
    auto [first, last] = seeds();
    for (uint64_t seed = first; seed <= last; ++seed) {
        // A report that ends the process at once names no seed of its own.
        std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        Random random{seed};
        std::vector<std::string> names = random_keys(random, 2500);
        Outcome outcome = run_keys(seed, names);
        if (outcome.fault.empty()) continue;
        names.resize(std::min(names.size(), outcome.pressed));
        std::vector<std::string> fewest = shorten(seed, names, outcome.fault);
        Outcome again = run_keys(seed, fewest);
        ADD_FAILURE() << "seed " << seed << ": " << outcome.fault << "\n"
                      << "after " << as_script(fewest, fewest.size()) << "\n"
                      << again.screen;
    }
    std::signal(SIGABRT, SIG_DFL);
    std::signal(SIGSEGV, SIG_DFL);
}

}  // namespace
