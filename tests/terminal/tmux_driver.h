#pragma once
// Drives a program in a tmux session of its own, detached, at exactly 80x25 with TERM
// tmux-256color: keys go in with send-keys, the screen comes out with capture-pane, and every
// wait polls the screen until a deadline.
#include <string>
#include <string_view>
#include <vector>

namespace tmux_driver {

struct Session {
    std::string socket;  // the tmux server's socket, private to the session
    std::string name;
    bool running = false;
};

// Starts command (run by /bin/sh) in directory in a new detached 80x25 session whose server's
// socket lies in socket_directory.
bool start(Session& session, const std::string& socket_directory, const std::string& directory,
           const std::string& command);

// The pane's text, one line per row; with escapes, the colours as SGR sequences too.
std::string capture(const Session& session, bool escapes = false);

// Waits until the pane's text holds text; false when it did not within timeout_ms.
bool wait_for(const Session& session, std::string_view text, int timeout_ms = 10000,
              bool escapes = false);

// Waits until the pane's text no longer holds text.
bool wait_for_absence(const Session& session, std::string_view text, int timeout_ms = 10000);

// Sends tmux key names (Down, F5, q, C-c ...), one after another.
void send_keys(const Session& session, const std::vector<std::string>& keys);

void resize(const Session& session, int columns, int rows);

// Kills the session's tmux server.
void stop(Session& session);

// Runs a program with arguments and gives its standard output.
std::string run(const std::vector<std::string>& arguments);

}  // namespace tmux_driver
