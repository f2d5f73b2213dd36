/*
 * Each operation here is one short-lived tmux client process, whose standard output is the only
 * thing read back. The tmux helper builds the argument list, run executes it, and the other
 * functions turn the text that returns into rows, positions or a yes or no. start fills in the
 * socket and name of the Pane, and later calls reach the same server through them, so it has to
 * come first.
 */
#include "terminal/tmux_driver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tmux_driver {

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(50);

// The socket option keeps these commands off the user's own tmux server, and /dev/null as
// configuration keeps personal settings from changing the screen.
std::vector<std::string> tmux(const Pane& pane, std::vector<std::string> arguments) {
    std::vector<std::string> command = {"tmux", "-S", pane.socket, "-f", "/dev/null"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

template <typename Holds>
bool poll_until(int timeout_ms, Holds holds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Checked ahead of the deadline, so even a timeout of 0 gets one look.
        if (holds()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll_interval);
    }
}

}  // namespace

std::vector<std::string> rows_of(const std::string& screen) {
    std::vector<std::string> rows;
    std::istringstream in(screen);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

std::string columns(const std::string& row, int from, int to) {
    std::string text;
    int column = 0;
    for (std::size_t i = 0; i < row.size();) {
        unsigned char lead = static_cast<unsigned char>(row[i]);
        // The first byte of a UTF-8 sequence tells its length: "█" begins with 0xE2, so three
        // bytes are taken as one column. Columns agree with the screen only while each code point
        // is one column wide.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (column >= from && column <= to) text += row.substr(i, length);
        i += length;
        ++column;
    }
    return text;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string run(const std::vector<std::string>& arguments) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(127);
    }
    // While the parent holds a write end itself, read never reports end of file and the loop below
    // would hang.
    close(pipe_fds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, n);
    close(pipe_fds[0]);
    // Reaped only after the pipe is drained: a child with more output than the pipe holds would
    // block, and never exit, if waited for first.
    waitpid(pid, nullptr, 0);
    return output;
}

bool start(Pane& pane, const std::string& socket_directory, const std::string& directory,
           const std::string& command, int columns, int rows) {
    pane.socket = socket_directory + "/tmux.socket";
    pane.name = "trelm";
    std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    // The options stand before new-session in one command list because the window takes its
    // terminal type and size when it is created.
    run(tmux(pane, {"start-server",
                    ";",
                    "set-option",
                    "-g",
                    "default-terminal",
                    "tmux-256color",
                    ";",
                    "set-option",
                    "-g",
                    "default-size",
                    size,
                    ";",
                    "new-session",
                    "-d",
                    "-x",
                    std::to_string(columns),
                    "-y",
                    std::to_string(rows),
                    "-s",
                    pane.name,
                    "-c",
                    directory,
                    "/bin/sh",
                    "-c",
                    command}));
    // run gives no exit status, so success is judged by asking for the window's size: "80x25" and
    // a newline for the defaults, something else if the session did not come up.
    std::string shown = run(
        tmux(pane, {"display-message", "-p", "-t", pane.name, "#{window_width}x#{window_height}"}));
    pane.running = shown == size + "\n";
    return pane.running;
}

std::string capture(const Pane& pane, bool escapes) {
    std::vector<std::string> arguments = {"capture-pane", "-p", "-t", pane.name};
    if (escapes) arguments.push_back("-e");
    return run(tmux(pane, arguments));
}

Cursor cursor(const Pane& pane) {
    std::string shown =
        run(tmux(pane, {"display-message", "-p", "-t", pane.name, "#{cursor_y} #{cursor_x}"}));
    Cursor at;
    std::istringstream in(shown);
    // A fresh Cursor is returned so that a half-read answer cannot leave one field set.
    if (!(in >> at.row >> at.column)) return Cursor{};
    return at;
}

bool wait_for(const Pane& pane, std::string_view text, int timeout_ms, bool escapes) {
    return poll_until(timeout_ms,
                      [&] { return capture(pane, escapes).find(text) != std::string::npos; });
}

bool wait_for_absence(const Pane& pane, std::string_view text, int timeout_ms) {
    return poll_until(timeout_ms, [&] { return capture(pane).find(text) == std::string::npos; });
}

void send_keys(const Pane& pane, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) run(tmux(pane, {"send-keys", "-t", pane.name, key}));
}

void send_bytes(const Pane& pane, std::string_view bytes) {
    std::vector<std::string> arguments = {"send-keys", "-t", pane.name, "-H"};
    constexpr char digits[] = "0123456789abcdef";
    // The unsigned type keeps the shift within 0 to 15 for bytes above 0x7F; 0x1B becomes "1b".
    for (unsigned char byte : bytes) arguments.push_back({digits[byte >> 4], digits[byte & 15]});
    run(tmux(pane, arguments));
}

void paste(const Pane& pane, const std::string& text) {
    // The "--" lets text that begins with a dash through as text, not as an option.
    run(tmux(pane, {"set-buffer", "-b", "pasted", "--", text}));
    run(tmux(pane, {"paste-buffer", "-p", "-d", "-b", "pasted", "-t", pane.name}));
}

void resize(const Pane& pane, int columns, int rows) {
    run(tmux(pane, {"resize-window", "-t", pane.name, "-x", std::to_string(columns), "-y",
                    std::to_string(rows)}));
}

void stop(Pane& pane) {
    // Tests the socket, not running, so a server whose window came up in the wrong size is ended
    // too.
    if (pane.socket.empty()) return;
    run(tmux(pane, {"kill-server"}));
    pane.running = false;
}

}  // namespace tmux_driver
