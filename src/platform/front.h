#pragma once
// What stands in front of the user: the real terminal, or the scripted keyboard of a test. It
// shows the video cells, delivers key presses and takes console output.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard/keyboard.h"

namespace platform {

class Front {
  public:
    virtual ~Front() = default;
    // Shows the screen as it stands and waits for the next key press.
    virtual keyboard::PcKey wait_key() = 0;
    // The program is at work between key presses and calls on a service: the front shows the
    // screen when it changed and a paint is due, and takes in the keys typed meanwhile.
    virtual void at_work() {}
    // The oldest key typed and not yet read, as the last at_work took the keys in, left for the
    // next wait_key; none when no key waits.
    virtual std::optional<keyboard::PcKey> peek_key() { return std::nullopt; }
    // A line prompt starts (true) or stops (false) reading: text pasted into the terminal is
    // typed into a line prompt and dropped anywhere else.
    virtual void line_input(bool reading) { (void)reading; }
    // The host path of the entry the user points at, for a line beside the PC's screen where the
    // front has room for one; empty for a blank line.
    virtual void host_name_line(std::string_view host_path) { (void)host_path; }
    // DOS console output (functions 02h and 09h), one byte.
    virtual void console_output(uint8_t byte) = 0;
    // The video mode was set: 2 hands the terminal to a child program, 3 takes it back.
    virtual void mode_changed(int mode) = 0;
    // The process ends (Ctrl-C, a critical error answered abort): restore and leave.
    virtual void terminate() = 0;
};

}  // namespace platform
