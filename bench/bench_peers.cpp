// trelm beside two other terminal file managers, alternately, each in an 80x25 tmux pane over the
// same generated directories: first paint (process start until the list, or the first message,
// is on screen), peak memory (VmHWM) and the bytes sent to the terminal for the first screen, a
// Down and a PgDn. Prints medians and minima and trelm's ratio to each peer.
//
// The peers are installed with apt-get when they are missing and this runs as root; a peer that
// cannot be had is left out. Each runs with a fresh HOME, so no user configuration applies.
// Usage: bench_peers [rounds]   (default 5)
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int quiet_ms = 250;           // output has settled after this long without a byte
constexpr int longest_wait_ms = 30000;  // a program that never paints gives up here

struct Program {
    std::string name;
    std::string command;  // the program's path
    std::vector<std::string> arguments;
    std::string package;  // the Debian package that brings it
    bool present = false;
};

struct Sample {
    double first_paint_ms = -1;
    long peak_kib = -1;
    long first_screen_bytes = -1;
    long down_bytes = -1;
    long page_down_bytes = -1;
};

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

int run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string find_on_path(const std::string& name) {
    if (name.find('/') != std::string::npos) return fs::exists(name) ? name : "";
    const char* path = std::getenv("PATH");
    std::stringstream entries(path ? path : "/usr/bin:/bin");
    std::string entry;
    while (std::getline(entries, entry, ':')) {
        fs::path candidate = fs::path(entry) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

void make_present(Program& program) {
    std::string found = find_on_path(program.command);
    if (found.empty() && !program.package.empty() && geteuid() == 0) {
        std::printf("installing %s ...\n", program.package.c_str());
        run("DEBIAN_FRONTEND=noninteractive apt-get install -y -q " + program.package) == 0 ||
            run("apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q " +
                program.package);
        found = find_on_path(program.command);
    }
    program.present = !found.empty();
    if (program.present) program.command = found;
}

// A directory of `count` empty files named f0000000, f0000001, ...: valid short names, so every
// program shows the same names in the same order.
fs::path make_directory(const fs::path& parent, int count) {
    fs::path directory = parent / std::string("d").append(std::to_string(count));
    fs::create_directories(directory);
    char name[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "f%07d", i);
        std::ofstream(directory / name);
    }
    return directory;
}

double now_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool contains_ignoring_case(const std::string& text, const std::string& marker) {
    auto it = std::search(text.begin(), text.end(), marker.begin(), marker.end(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    return it != text.end();
}

long captured_bytes(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// Waits until the capture file has not grown for quiet_ms; returns its size then.
long settle(const fs::path& capture) {
    long size = captured_bytes(capture);
    double last_change = now_ms();
    double start = last_change;
    while (now_ms() - last_change < quiet_ms && now_ms() - start < longest_wait_ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        long now = captured_bytes(capture);
        if (now != size) {
            size = now;
            last_change = now_ms();
        }
    }
    return size;
}

long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

struct Pane {
    std::string socket;
    std::string tmux(const std::string& arguments) const {
        return "tmux -S " + shell_quote(socket) + " -f /dev/null " + arguments;
    }
};

// One run of one program in a fresh tmux server over one directory.
Sample measure(const Program& program, const fs::path& directory, const fs::path& scratch,
               const std::string& marker, bool keys) {
    Sample sample;
    fs::path home = scratch / "home";
    fs::remove_all(home);
    fs::create_directories(home);
    fs::path capture = scratch / "capture";
    fs::path started = scratch / "started";
    fs::remove(capture);
    fs::remove(started);
    Pane pane{(scratch / "tmux.socket").string()};

    // The pane's shell waits for a go, notes the time in nanoseconds and becomes the program.
    // The go is not echoed, so the pane's bytes are the program's alone.
    std::string script = "stty -echo; read go; date +%s%N > ";
    script.append(shell_quote(started.string()))
        .append("; exec ")
        .append(shell_quote(program.command));
    for (const std::string& argument : program.arguments)
        script.append(" ").append(shell_quote(argument));
    std::string environment =
        "env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=" + shell_quote(home.string()) +
        " TERM=tmux-256color LANG=C.UTF-8 TRELM_DRIVES=" + shell_quote("C=" + directory.string()) +
        " sh -c " + shell_quote(script);
    run(pane.tmux("new-session -d -s b -x 80 -y 25 -c " + shell_quote(directory.string()) + " " +
                  shell_quote(environment)));
    run(pane.tmux("set-option -g status off"));
    run(pane.tmux("pipe-pane -o -t b " + shell_quote("cat > " + shell_quote(capture.string()))));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run(pane.tmux("send-keys -t b Enter"));

    double start = now_ms();
    double seen = -1;
    while (now_ms() - start < longest_wait_ms) {
        if (contains_ignoring_case(read_file(capture), marker)) {
            seen = now_ms();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::string stamp = read_file(started);
    if (seen > 0 && !stamp.empty()) {
        double started_ms = std::atof(stamp.c_str()) / 1e6;
        sample.first_paint_ms = seen - started_ms;
    }
    sample.first_screen_bytes = settle(capture);

    FILE* pid_pipe = popen(pane.tmux("display-message -p -t b '#{pane_pid}'").c_str(), "r");
    pid_t pid = 0;
    if (pid_pipe) {
        if (std::fscanf(pid_pipe, "%d", &pid) != 1) pid = 0;
        pclose(pid_pipe);
    }
    if (pid > 0) sample.peak_kib = peak_kib(pid);

    if (keys) {
        long before = sample.first_screen_bytes;
        run(pane.tmux("send-keys -t b Down"));
        long after = settle(capture);
        sample.down_bytes = after - before;
        run(pane.tmux("send-keys -t b NPage"));
        sample.page_down_bytes = settle(capture) - after;
    }
    run(pane.tmux("kill-server"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return sample;
}

template <typename Field>
std::vector<double> values(const std::vector<Sample>& samples, Field field) {
    std::vector<double> out;
    for (const Sample& sample : samples) {
        double value = static_cast<double>(sample.*field);
        if (value >= 0) out.push_back(value);
    }
    std::sort(out.begin(), out.end());
    return out;
}

double median(const std::vector<double>& sorted) {
    if (sorted.empty()) return -1;
    std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double minimum(const std::vector<double>& sorted) {
    return sorted.empty() ? -1 : sorted.front();
}

void print_figure(const char* what, const std::vector<Program>& programs,
                  const std::vector<std::vector<Sample>>& samples, double Sample::*field_double,
                  long Sample::*field_long, double scale, const char* unit) {
    std::printf("  %-26s", what);
    double trelm_median = -1;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> sorted =
            field_double ? values(samples[p], field_double) : values(samples[p], field_long);
        double m = median(sorted) * (sorted.empty() ? 1 : scale);
        double lo = minimum(sorted) * (sorted.empty() ? 1 : scale);
        if (p == 0) trelm_median = m;
        if (sorted.empty()) {
            std::printf(" %22s", "-");
        } else {
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.1f (min %.1f)%s", m, lo, unit);
            std::printf(" %22s", cell);
        }
    }
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::vector<double> sorted =
            field_double ? values(samples[p], field_double) : values(samples[p], field_long);
        double m = median(sorted) * scale;
        if (sorted.empty() || m <= 0 || trelm_median < 0)
            std::printf("  %s: -", programs[p].name.c_str());
        else
            std::printf("  /%s %.2f", programs[p].name.c_str(), trelm_median / m);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (find_on_path("tmux").empty()) {
        std::fprintf(stderr, "bench_peers: tmux is needed\n");
        return 1;
    }
    std::vector<Program> programs = {
        {"trelm", TRELM_BINARY, {}, "", false},
        {"nnn", "nnn", {}, "nnn", false},
        {"mc", "mc", {"-u", "-d"}, "mc", false},
    };
    for (Program& program : programs) make_present(program);
    if (!programs[0].present) {
        std::fprintf(stderr, "bench_peers: %s is not built\n", TRELM_BINARY);
        return 1;
    }
    std::vector<Program> present;
    for (const Program& program : programs) {
        if (program.present)
            present.push_back(program);
        else
            std::printf("left out: %s (not installed)\n", program.name.c_str());
    }

    std::string pattern = support::make_temp_dir("trelm-peers-");
    if (pattern.empty()) {
        std::fprintf(stderr, "bench_peers: cannot make a temporary directory\n");
        return 1;
    }
    fs::path parent = pattern;
    fs::path scratch = parent / "scratch";
    fs::create_directories(scratch);

    std::printf("%d rounds, programs alternating; figures are median (minimum)\n", rounds);
    std::printf("  %-26s", "");
    for (const Program& program : present) std::printf(" %22s", program.name.c_str());
    std::printf("\n");
    for (int count : {1, 800, 20000, 200000}) {
        fs::path directory = make_directory(parent, count);
        // The first name is on every first screen; trelm says it holds only 800 of a larger
        // directory before it shows any.
        std::vector<std::string> markers;
        for (const Program& program : present) {
            bool limit_message = program.name == "trelm" && count > 800;
            markers.push_back(limit_message ? "Over 800 entries" : "f0000000");
        }
        bool keys = count == 800;
        std::vector<std::vector<Sample>> samples(present.size());
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t p = 0; p < present.size(); ++p) {
                samples[p].push_back(measure(present[p], directory, scratch, markers[p], keys));
            }
        }
        std::printf("%d entries\n", count);
        print_figure("first paint", present, samples, &Sample::first_paint_ms, nullptr, 1, " ms");
        print_figure("peak memory", present, samples, nullptr, &Sample::peak_kib, 1.0 / 1024,
                     " MiB");
        print_figure("bytes, first screen", present, samples, nullptr, &Sample::first_screen_bytes,
                     1, "");
        if (keys) {
            print_figure("bytes per Down", present, samples, nullptr, &Sample::down_bytes, 1, "");
            print_figure("bytes per PgDn", present, samples, nullptr, &Sample::page_down_bytes, 1,
                         "");
        }
        std::fflush(stdout);
        fs::remove_all(directory);
    }
    fs::remove_all(parent);
    return 0;
}
