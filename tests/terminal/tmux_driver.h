#pragma once
// Drives a program on a tmux server of its own, in a detached window, at exactly 80x25 (or the
// size a test asks for) with TERM tmux-256color: keys go in with send-keys, the screen comes out
// with capture-pane, and every wait polls the screen until a deadline.
#include <string>
#include <string_view>
#include <vector>

namespace tmux_driver {

struct Pane {
    std::string socket;  // the socket of a tmux server of its own
    std::string name;
    bool running = false;
};

// Starts command (run by /bin/sh) in directory in a new detached window of a tmux server whose
// socket lies in socket_directory, 80x25 unless columns and rows say otherwise.
bool start(Pane& pane, const std::string& socket_directory, const std::string& directory,
           const std::string& command, int columns = 80, int rows = 25);

// The pane's text, one line per row; with escapes, the colours as SGR sequences too.
std::string capture(const Pane& pane, bool escapes = false);

struct Cursor {
    int row = -1;
    int column = -1;
};

// Where the pane's cursor stands; -1 for both when tmux does not say.
Cursor cursor(const Pane& pane);

// Waits until the pane's text holds text; false when it did not within timeout_ms.
bool wait_for(const Pane& pane, std::string_view text, int timeout_ms = 10000,
              bool escapes = false);

// Waits until the pane's text no longer holds text.
bool wait_for_absence(const Pane& pane, std::string_view text, int timeout_ms = 10000);

// Sends tmux key names (Down, F5, q, C-c ...), one after another.
void send_keys(const Pane& pane, const std::vector<std::string>& keys);

// Types raw bytes into the pane, as a terminal sends them (control strings, replies).
void send_bytes(const Pane& pane, std::string_view bytes);

// Pastes text into the pane, marked as a paste when the program has asked for that.
void paste(const Pane& pane, const std::string& text);

void resize(const Pane& pane, int columns, int rows);

// Ends the tmux server and what runs in it.
void stop(Pane& pane);

// The lines of a captured screen, one per row.
std::vector<std::string> rows_of(const std::string& screen);

// The glyphs of a captured row between two screen columns inclusive.
std::string columns(const std::string& row, int from, int to);

// The whole text of a file; empty when there is none.
std::string read_file(const std::string& path);

// Runs a program with arguments and gives its standard output.
std::string run(const std::vector<std::string>& arguments);

}  // namespace tmux_driver
