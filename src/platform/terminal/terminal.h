#pragma once
// The real terminal in front of the user: it mirrors the PC's video cells with curses, delivers
// the terminal's keys as PC keys, and hands the terminal to child programs in video mode 2.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/front.h"
#include "platform/video/video.h"

namespace terminal {

struct TerminalState;

// Made before anything is drawn, it looks at the terminal and has curses read its entry. Curses
// starts at the first key awaited, or at work once the program has drawn, so a run that only
// writes console lines leaves the terminal alone. The screen is drawn before every key wait and
// before a child program, and while the program works at most every 20 ms.
class TerminalFront : public platform::Front {
  public:
    explicit TerminalFront(video::Video& screen);
    ~TerminalFront() override;
    TerminalFront(const TerminalFront&) = delete;
    TerminalFront& operator=(const TerminalFront&) = delete;

    keyboard::PcKey wait_key() override;
    void at_work() override;
    std::optional<keyboard::PcKey> peek_key() override;
    void line_input(bool reading) override;
    void host_name_line(std::string_view host_path) override;
    void console_output(uint8_t byte) override;
    void mode_changed(int mode) override;
    [[noreturn]] void terminate() override;

    // Why the terminal will not do, as a sentence for standard error; empty when it will. Then
    // nothing else may be asked of the front.
    const std::string& refusal() const;
    // Whether the terminal shows colours, by the count of them its entry gives, and the user has
    // not asked for none (NO_COLOR).
    bool has_colours() const;

  private:
    std::unique_ptr<TerminalState> state;
};

}  // namespace terminal
