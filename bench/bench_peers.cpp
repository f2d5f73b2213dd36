// trelm beside two other terminal file managers, alternately, each in an 80x25 tmux pane over the
// same generated directories: first paint (process start until the list, or the first message,
// is on screen), peak memory (VmHWM) and the bytes sent to the terminal for the first screen, a
// Down and a PgDn. Prints medians and minima and trelm's ratio to each peer.
//
// The directories hold the names large directories hold: plain 8.3 names (f0000000), camera
// names (IMG_20230412_101530_123.jpg) and numbered long names (file000000.txt), of 800 to
// 500,000 entries. A table for each naming sets trelm beside the fastest peer at each size,
// with the growth exponent of each from one size to the next. Then a long session: 50 visits
// over the nine directories of 50,000 entries and more, whose peak memory is set beside the
// highest of one visit alone to each directory of 500,000 entries.
//
// The peers are installed with apt-get when they are missing and this runs as root; a peer that
// cannot be had is left out. Each runs with a fresh HOME, so no user configuration applies.
// Usage: bench_peers [rounds [quick|session]]   (default 9 rounds, 3 at 200,000 entries and
// more; "quick" makes every directory 100 times smaller, above 800 entries, to try the
// benchmark; "session" runs the long session alone)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The names real large directories hold: plain 8.3 names, camera names and numbered long names.
enum class Naming { plain, camera, numbered };

struct NamingPattern {
    Naming naming;
    const char* label;
    const char* trelm_first;  // the first entry trelm shows of 800
    const char* peer_first;   // what a peer shows of its first entry
};

constexpr NamingPattern namings[] = {
    {Naming::plain, "f%07d", "F0000000", "f0000000"},
    {Naming::camera, "IMG_20230412_101530_123.jpg", "IMG_20~1", "IMG_2023"},
    {Naming::numbered, "file%06d.txt", "FILE00~1", "file000000"},
};

// The host name of entry i: camera names are 1.337 s apart from 12 April 2023, 10:15:30.123.
std::string entry_name(Naming naming, int i) {
    char name[64];
    if (naming == Naming::plain) {
        std::snprintf(name, sizeof name, "f%07d", i);
    } else if (naming == Naming::numbered) {
        std::snprintf(name, sizeof name, "file%06d.txt", i);
    } else {
        long long ms = 123 + 1337LL * i;
        time_t when = 1681294530 + static_cast<time_t>(ms / 1000);
        tm parts{};
        gmtime_r(&when, &parts);
        std::snprintf(name, sizeof name, "IMG_%04d%02d%02d_%02d%02d%02d_%03lld.jpg",
                      parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                      parts.tm_min, parts.tm_sec, ms % 1000);
    }
    return name;
}

// A directory of `count` empty files of one naming, each its own file as in a real directory.
fs::path make_directory(const fs::path& directory, Naming naming, int count) {
    fs::create_directories(directory);
    for (int i = 0; i < count; ++i) {
        fs::path name = directory / entry_name(naming, i);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) close(fd);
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
    fs::path capture;  // every byte the program sent to the terminal
    std::string tmux(const std::string& arguments) const {
        return "tmux -S " + shell_quote(socket) + " -f /dev/null " + arguments;
    }
    void keys(const std::string& keys) const { run(tmux("send-keys -t b " + keys)); }
};

// Starts a program in a fresh tmux server, in a pane of 80x25 over one directory, once the
// pane's shell has the go; returns the time it noted just before becoming the program.
Pane start_program(const Program& program, const fs::path& directory, const fs::path& scratch,
                   double& started_ms) {
    fs::path home = scratch / "home";
    fs::remove_all(home);
    fs::create_directories(home);
    fs::path started = scratch / "started";
    Pane pane{(scratch / "tmux.socket").string(), scratch / "capture"};
    fs::remove(pane.capture);
    fs::remove(started);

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
    run(pane.tmux("pipe-pane -o -t b " +
                  shell_quote("cat > " + shell_quote(pane.capture.string()))));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pane.keys("Enter");
    started_ms = -1;
    double asked = now_ms();
    while (started_ms < 0 && now_ms() - asked < longest_wait_ms) {
        std::string stamp = read_file(started);
        if (!stamp.empty() && stamp.back() == '\n') started_ms = std::atof(stamp.c_str()) / 1e6;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pane;
}

// Waits until the marker shows among the bytes sent after `from`; the time it was seen, or -1.
double wait_for(const Pane& pane, const std::string& marker, size_t from) {
    double start = now_ms();
    while (now_ms() - start < longest_wait_ms) {
        std::string bytes = read_file(pane.capture);
        if (bytes.size() > from && contains_ignoring_case(bytes.substr(from), marker)) {
            return now_ms();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
}

long pane_peak_kib(const Pane& pane) {
    FILE* pid_pipe = popen(pane.tmux("display-message -p -t b '#{pane_pid}'").c_str(), "r");
    pid_t pid = 0;
    if (pid_pipe) {
        if (std::fscanf(pid_pipe, "%d", &pid) != 1) pid = 0;
        pclose(pid_pipe);
    }
    return pid > 0 ? peak_kib(pid) : -1;
}

void stop(const Pane& pane) {
    run(pane.tmux("kill-server"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// One run of one program over one directory.
Sample measure(const Program& program, const fs::path& directory, const fs::path& scratch,
               const std::string& marker, bool keys) {
    Sample sample;
    double started_ms = -1;
    Pane pane = start_program(program, directory, scratch, started_ms);
    double seen = wait_for(pane, marker, 0);
    if (seen > 0 && started_ms > 0) sample.first_paint_ms = seen - started_ms;
    sample.first_screen_bytes = settle(pane.capture);
    sample.peak_kib = pane_peak_kib(pane);
    if (keys) {
        long before = sample.first_screen_bytes;
        pane.keys("Down");
        long after = settle(pane.capture);
        sample.down_bytes = after - before;
        pane.keys("NPage");
        sample.page_down_bytes = settle(pane.capture) - after;
    }
    stop(pane);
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

// The medians of one naming at one size: trelm's and those of the fastest peer, the one whose
// first paint came soonest.
struct Row {
    int count = 0;
    double trelm_ms = -1;
    double peer_ms = -1;
    double trelm_mib = -1;
    double peer_mib = -1;
    std::string peer;
};

Row summary_row(int count, const std::vector<Program>& programs,
                const std::vector<std::vector<Sample>>& samples) {
    Row row;
    row.count = count;
    row.trelm_ms = median(values(samples[0], &Sample::first_paint_ms));
    row.trelm_mib = median(values(samples[0], &Sample::peak_kib)) / 1024;
    for (std::size_t p = 1; p < programs.size(); ++p) {
        double ms = median(values(samples[p], &Sample::first_paint_ms));
        if (ms <= 0 || (row.peer_ms > 0 && ms >= row.peer_ms)) continue;
        row.peer_ms = ms;
        row.peer_mib = median(values(samples[p], &Sample::peak_kib)) / 1024;
        row.peer = programs[p].name;
    }
    return row;
}

std::string ratio_text(double a, double b) {
    if (a <= 0 || b <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

// The exponent k of time growing as n^k from one size to another.
std::string exponent_text(const Row& from, const Row& to, double Row::*field) {
    double a = from.*field;
    double b = to.*field;
    if (a <= 0 || b <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "n^%.2f",
                  std::log(b / a) / std::log(static_cast<double>(to.count) / from.count));
    return text;
}

void print_table(const NamingPattern& naming, const std::vector<Row>& rows) {
    std::printf("\n%s names: first paint and peak memory, medians, beside the fastest peer\n",
                naming.label);
    std::printf("  %8s %10s %10s %6s %8s %10s %10s %6s  %-8s %-8s\n", "entries", "trelm ms",
                "peer ms", "ratio", "growth", "trelm MiB", "peer MiB", "ratio", "peer",
                "peer grows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        std::string growth = i == 0 ? "" : exponent_text(rows[i - 1], row, &Row::trelm_ms);
        std::string peer_growth = i == 0 ? "" : exponent_text(rows[i - 1], row, &Row::peer_ms);
        std::printf("  %8d %10.1f %10.1f %6s %8s %10.1f %10.1f %6s  %-8s %-8s\n", row.count,
                    row.trelm_ms, row.peer_ms, ratio_text(row.trelm_ms, row.peer_ms).c_str(),
                    growth.c_str(), row.trelm_mib, row.peer_mib,
                    ratio_text(row.trelm_mib, row.peer_mib).c_str(), row.peer.c_str(),
                    peer_growth.c_str());
    }
    auto first =
        std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.count == 50000; });
    if (first != rows.end() && rows.back().count > first->count) {
        std::printf("  growth from %d to %d entries: trelm %s, peer %s\n", first->count,
                    rows.back().count, exponent_text(*first, rows.back(), &Row::trelm_ms).c_str(),
                    exponent_text(*first, rows.back(), &Row::peer_ms).c_str());
    }
    std::fflush(stdout);
}

// A long session: one program visits the directories in turn, each time taking the new
// directory's first screen, and its peak memory is read at the end. trelm is given each path
// at its new-path prompt; a peer steps into the directory from their parent, the first with
// its cursor and the second at its command line. Returns the peak and the seconds taken.
struct Session {
    long peak_kib = -1;
    double seconds = -1;
    int missed = 0;  // visits whose screen never came
};

Session run_session(const Program& program, const fs::path& parent,
                    const std::vector<std::string>& directories, const std::vector<int>& visits,
                    const fs::path& scratch) {
    Session session;
    double started_ms = -1;
    Pane pane = start_program(program, parent, scratch, started_ms);
    settle(pane.capture);
    double start = now_ms();
    for (int index : visits) {
        const std::string& name = directories[static_cast<std::size_t>(index)];
        if (program.name == "trelm") {
            pane.keys("F5");
            settle(pane.capture);
            std::string upper = name;
            for (char& c : upper) c = static_cast<char>(std::toupper(c));
            pane.keys("-l " + shell_quote("C:\\" + upper));
            size_t from = static_cast<size_t>(settle(pane.capture));
            pane.keys("Enter");
            if (wait_for(pane, "Over 800 entries", from) < 0) ++session.missed;
            from = static_cast<size_t>(settle(pane.capture));
            pane.keys("Space");
            if (wait_for(pane, "Remaining entries", from) < 0) ++session.missed;
            settle(pane.capture);
            pane.keys("Space");
        } else if (program.name == "nnn") {
            pane.keys("Home");
            for (int i = 0; i < index; ++i) pane.keys("Down");
            size_t from = static_cast<size_t>(settle(pane.capture));
            pane.keys("Right");
            if (wait_for(pane, "/" + name, from) < 0) ++session.missed;
            settle(pane.capture);
            pane.keys("Left");
        } else {
            pane.keys("-l " + shell_quote("cd " + (parent / name).string()));
            size_t from = static_cast<size_t>(settle(pane.capture));
            pane.keys("Enter");
            if (wait_for(pane, "/" + name, from) < 0) ++session.missed;
        }
        settle(pane.capture);
    }
    session.seconds = (now_ms() - start) / 1000;
    session.peak_kib = pane_peak_kib(pane);
    stop(pane);
    return session;
}

// Makes the directories side by side, each by its own thread.
void make_directories(const std::vector<std::pair<fs::path, std::pair<Naming, int>>>& wanted) {
    std::vector<std::thread> makers;
    for (const auto& [directory, what] : wanted) {
        makers.emplace_back(
            [&directory, &what] { make_directory(directory, what.first, what.second); });
    }
    for (std::thread& maker : makers) maker.join();
}

void remove_directories(const std::vector<fs::path>& directories) {
    std::vector<std::thread> removers;
    for (const fs::path& directory : directories) {
        removers.emplace_back([&directory] {
            std::error_code ignored;
            fs::remove_all(directory, ignored);
        });
    }
    for (std::thread& remover : removers) remover.join();
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    int large_rounds = std::max(1, std::min(rounds, 3));  // at 200,000 entries and more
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
    fs::path tables = parent / "t";
    fs::path visited = parent / "s";
    fs::create_directories(scratch);
    fs::create_directories(visited);

    // Every naming at every size, made once; the nine of 50,000 entries and more are then the
    // long session's directories.
    std::string mode = argc > 2 ? argv[2] : "";
    bool quick = mode == "quick";
    bool session_alone = mode == "session";
    const std::vector<int> counts = quick ? std::vector<int>{800, 900, 1000, 2000, 5000}
                                          : std::vector<int>{800, 20000, 50000, 200000, 500000};
    const int session_smallest = counts[2];
    std::vector<std::pair<fs::path, std::pair<Naming, int>>> wanted;
    for (const NamingPattern& naming : namings) {
        for (int count : counts) {
            std::string name =
                std::string(1, "fic"[static_cast<int>(naming.naming)]) + std::to_string(count);
            if (session_alone && count < counts[2]) continue;
            wanted.push_back({tables / name, {naming.naming, count}});
        }
    }
    double making = now_ms();
    make_directories(wanted);
    std::printf("made %zu directories in %.0f s\n", wanted.size(), (now_ms() - making) / 1000);

    std::printf(
        "%d rounds (%d at 200,000 entries and more), programs alternating; figures are "
        "median (minimum)\n",
        rounds, large_rounds);
    std::printf("  %-26s", "");
    for (const Program& program : present) std::printf(" %22s", program.name.c_str());
    std::printf("\n");
    std::vector<std::vector<Row>> tables_rows(std::size(namings));
    std::vector<std::string> session_directories;
    for (const auto& [directory, what] : wanted) {
        auto [naming_kind, count] = what;
        const NamingPattern& naming = namings[static_cast<int>(naming_kind)];
        // trelm says it holds only 800 of a larger directory before it shows any.
        std::vector<std::string> markers;
        for (const Program& program : present) {
            bool trelm = program.name == "trelm";
            markers.push_back(trelm && count > 800 ? "Over 800 entries"
                              : trelm              ? naming.trelm_first
                                                   : naming.peer_first);
        }
        bool keys = count == 800;
        int these_rounds = session_alone ? 0 : count >= 200000 ? large_rounds : rounds;
        std::vector<std::vector<Sample>> samples(present.size());
        for (int round = 0; round < these_rounds; ++round) {
            for (std::size_t p = 0; p < present.size(); ++p) {
                samples[p].push_back(measure(present[p], directory, scratch, markers[p], keys));
            }
        }
        if (these_rounds > 0) {
            std::printf("%d entries, %s names\n", count, naming.label);
            print_figure("first paint", present, samples, &Sample::first_paint_ms, nullptr, 1,
                         " ms");
            print_figure("peak memory", present, samples, nullptr, &Sample::peak_kib, 1.0 / 1024,
                         " MiB");
            print_figure("bytes, first screen", present, samples, nullptr,
                         &Sample::first_screen_bytes, 1, "");
            if (keys) {
                print_figure("bytes per Down", present, samples, nullptr, &Sample::down_bytes, 1,
                             "");
                print_figure("bytes per PgDn", present, samples, nullptr, &Sample::page_down_bytes,
                             1, "");
            }
            tables_rows[static_cast<int>(naming_kind)].push_back(
                summary_row(count, present, samples));
        }
        if (count >= session_smallest) {
            std::string name = "visit" + std::to_string(session_directories.size() + 1);
            fs::rename(directory, visited / name);
            session_directories.push_back(name);
        }
    }
    for (std::size_t n = 0; n < std::size(namings) && !session_alone; ++n) {
        print_table(namings[n], tables_rows[n]);
    }

    // 50 visits over the nine directories, never the same one twice in a row.
    std::vector<int> visits;
    unsigned state = 12345;
    while (visits.size() < 50) {
        state = state * 1103515245u + 12345u;
        int next = static_cast<int>((state >> 16) % session_directories.size());
        if (visits.empty() || visits.back() != next) visits.push_back(next);
    }
    // The directories of the largest size, one of each naming: the peak of a visit to one of
    // them alone, whichever is highest, is what the session's peak is set beside.
    std::vector<int> largest;
    for (std::size_t i = 0; i < session_directories.size(); ++i) {
        if (i % 3 == 2) largest.push_back(static_cast<int>(i));
    }
    std::printf("\nlong session: %zu visits over %zu directories of 50,000 to 500,000 entries\n",
                visits.size(), session_directories.size());
    std::printf("  %-8s %12s %14s %8s %10s\n", "program", "peak MiB", "largest alone", "ratio",
                "seconds");
    for (const Program& program : present) {
        long alone_kib = -1;
        int missed = 0;
        for (int directory : largest) {
            Session alone =
                run_session(program, visited, session_directories, {directory}, scratch);
            alone_kib = std::max(alone_kib, alone.peak_kib);
            missed += alone.missed;
        }
        Session whole = run_session(program, visited, session_directories, visits, scratch);
        std::printf(
            "  %-8s %12.1f %14.1f %8s %10.1f", program.name.c_str(),
            static_cast<double>(whole.peak_kib) / 1024, static_cast<double>(alone_kib) / 1024,
            ratio_text(static_cast<double>(whole.peak_kib), static_cast<double>(alone_kib)).c_str(),
            whole.seconds);
        if (whole.missed + missed > 0) {
            std::printf("  (%d screens missed)", whole.missed + missed);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::vector<fs::path> made;
    for (const std::string& name : session_directories) made.push_back(visited / name);
    for (const auto& [directory, what] : wanted) made.push_back(directory);
    remove_directories(made);
    fs::remove_all(parent);
    return 0;
}
