// The terminal front over a pseudo-terminal, in a child process of the test: how it takes the
// terminal, hands it to a child program and gives it back on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files/names/unfinished_copies.h"
#include "platform/terminal/terminal.h"
#include "support/temp_dir.h"
#include "unit/platform/terminal/pseudo_terminal.h"

namespace {

constexpr std::string_view enter_full_screen = "\033[?1049h";
constexpr std::string_view leave_full_screen = "\033[?1049l";
constexpr int returned_normally = 40;
constexpr int timeout_ms = 10000;

void write_text(video::Video& screen, int row, int column, std::string_view text) {
    for (char c : text) video::cell(screen, row, column++).character = static_cast<uint8_t>(c);
}

// The text without carriage returns, which the terminal adds to each line feed.
std::string without_returns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Runs scenario in a child process whose terminal is the pty's slave side; the child reports
// each key it reads on a pipe and ends with returned_normally when the scenario returns.
class FrontProcess {
  public:
    FrontProcess(pseudo_terminal::Pty& pty, const std::function<void(int report)>& scenario) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(pipe_fds[0]);
            close(pty.master);
            setsid();
            ioctl(pty.slave, TIOCSCTTY, 0);
            dup2(pty.slave, STDIN_FILENO);
            dup2(pty.slave, STDOUT_FILENO);
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("NO_COLOR");
            scenario(pipe_fds[1]);
            _exit(returned_normally);
        }
        close(pipe_fds[1]);
        report_fd = pipe_fds[0];
    }

    ~FrontProcess() {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (report_fd >= 0) close(report_fd);
    }

    // Waits for the end of the process; false when it did not end in time.
    bool wait_end(int& status) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::string reported_keys() {
        std::string keys;
        char c;
        while (read(report_fd, &c, 1) == 1) keys += c;
        return keys;
    }

    pid_t pid = -1;
    int report_fd = -1;
    bool ended = false;
};

void report(int fd, keyboard::PcKey key) {
    char c = static_cast<char>(key.character);
    if (write(fd, &c, 1) != 1) _exit(99);
}

class TerminalFront : public testing::Test {
  protected:
    void SetUp() override {
        pty = pseudo_terminal::open_pty(25, 80);
        ASSERT_GE(pty.master, 0);
        ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
    }
    void TearDown() override { pseudo_terminal::close_pty(pty); }

    void expect_modes_as_before() {
        termios after{};
        ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
        EXPECT_TRUE(after.c_lflag & ICANON);
        EXPECT_TRUE(after.c_lflag & ECHO);
    }

    pseudo_terminal::Pty pty;
    termios before{};
    std::string output;
};

TEST_F(TerminalFront, ConsoleLinesWithoutKeysLeaveTheTerminalAlone) {
    FrontProcess process(pty, [](int) {
        video::Video screen;
        terminal::TerminalFront front(screen);
        for (char c : std::string_view("Sorry\r\n")) front.console_output(static_cast<uint8_t>(c));
    });
    int status = 0;
    ASSERT_TRUE(process.wait_end(status));
    output += pseudo_terminal::drain(pty.master);
    EXPECT_EQ(without_returns(output), "Sorry\n");
    EXPECT_EQ(WEXITSTATUS(status), returned_normally);
    expect_modes_as_before();
}

struct EndingCase {
    const char* name;
    const char* typed;             // bytes typed while a key is awaited, or null
    int signal_sent;               // a signal sent instead, or 0
    int exit_code;                 // -1: ended by signal_sent's default action
    bool calls_terminate = false;  // after the key 'q' the program calls terminate()
};

const EndingCase ending_cases[] = {
    {"control_c", "\x03", 0, 0},
    {"sigterm", nullptr, SIGTERM, 0},
    {"sighup", nullptr, SIGHUP, 0},
    {"sigint", nullptr, SIGINT, 0},
    {"sigsegv", nullptr, SIGSEGV, -1},
    {"sigabrt", nullptr, SIGABRT, -1},
    {"sigpipe", nullptr, SIGPIPE, -1},
    {"sigusr1", nullptr, SIGUSR1, -1},
    {"sigusr2", nullptr, SIGUSR2, -1},
    {"sigalrm", nullptr, SIGALRM, -1},
    {"sigquit", nullptr, SIGQUIT, -1},
    {"terminate", "q", 0, 0, true},
    {"destructor", "q", 0, returned_normally},
};

TEST_F(TerminalFront, EveryWayOutRestoresTheTerminal) {
    for (const EndingCase& c : ending_cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        output.clear();
        bool calls_terminate = c.calls_terminate;
        FrontProcess process(pty, [calls_terminate](int report_fd) {
            video::Video screen;
            write_text(screen, 0, 0, "HELLO");
            terminal::TerminalFront front(screen);
            report(report_fd, front.wait_key());
            if (calls_terminate) front.terminate();
        });
        ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, "HELLO", timeout_ms));
        if (c.typed) pseudo_terminal::write_all(pty.master, c.typed);
        if (c.signal_sent) kill(process.pid, c.signal_sent);
        int status = 0;
        ASSERT_TRUE(process.wait_end(status));
        output += pseudo_terminal::drain(pty.master);
        if (c.exit_code < 0) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.signal_sent);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
        }
        EXPECT_NE(output.find(leave_full_screen, output.find(enter_full_screen)),
                  std::string::npos);
        expect_modes_as_before();
    }
}

TEST_F(TerminalFront, ControlCEndsLikeDos) {
    FrontProcess process(pty, [](int report_fd) {
        video::Video screen;
        terminal::TerminalFront front(screen);
        report(report_fd, front.wait_key());
    });
    ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, enter_full_screen, timeout_ms));
    pseudo_terminal::write_all(pty.master, "\x03");
    int status = 0;
    ASSERT_TRUE(process.wait_end(status));
    output += pseudo_terminal::drain(pty.master);
    EXPECT_TRUE(without_returns(output).ends_with("^C\n"));
    EXPECT_EQ(process.reported_keys(), "");
}

// A terminal that can no longer be written to ends the program, restored, even while its keys
// still arrive: the screen goes to a terminal of its own here, which then hangs up.
TEST_F(TerminalFront, ATerminalThatTakesNoMoreOutputEndsTheProgram) {
    pseudo_terminal::Pty screen_pty = pseudo_terminal::open_pty(25, 80);
    ASSERT_GE(screen_pty.master, 0);
    FrontProcess process(pty, [&screen_pty](int report_fd) {
        close(screen_pty.master);
        dup2(screen_pty.slave, STDOUT_FILENO);
        // Curses sets the modes of the screen's terminal; the keys' one needs them too.
        termios modes{};
        tcgetattr(STDIN_FILENO, &modes);
        cfmakeraw(&modes);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        video::Video screen;
        write_text(screen, 0, 0, "HELLO");
        terminal::TerminalFront front(screen);
        report(report_fd, front.wait_key());
        report(report_fd, front.wait_key());
    });
    close(screen_pty.slave);
    ASSERT_TRUE(pseudo_terminal::read_until(screen_pty.master, output, "HELLO", timeout_ms));
    close(screen_pty.master);
    pseudo_terminal::write_all(pty.master, "a");
    int status = 0;
    ASSERT_TRUE(process.wait_end(status)) << "the program went on without a screen";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(process.reported_keys(), "a");
}

// Pasted text is typed into a line prompt and nowhere else: outside one it is dropped whole, so
// a paste never runs commands.
TEST_F(TerminalFront, PastedTextReachesOnlyALinePrompt) {
    FrontProcess process(pty, [](int report_fd) {
        video::Video screen;
        write_text(screen, 0, 0, "READY");
        terminal::TerminalFront front(screen);
        report(report_fd, front.wait_key());
        front.line_input(true);
        report(report_fd, front.wait_key());
        report(report_fd, front.wait_key());
        front.line_input(false);
        report(report_fd, front.wait_key());
    });
    ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, "READY", timeout_ms));
    EXPECT_NE(output.find("\033[?2004h"), std::string::npos) << "bracketed paste is not on";
    pseudo_terminal::write_all(pty.master,
                               "\033[200~hello quit\033[201~a"
                               "\033[200~hi\033[201~"
                               "\033[200~zz\033[201~b");
    int status = 0;
    ASSERT_TRUE(process.wait_end(status));
    EXPECT_EQ(process.reported_keys(), "ahib");
    output += pseudo_terminal::drain(pty.master);
    EXPECT_NE(output.rfind("\033[?2004l"), std::string::npos) << "bracketed paste is left on";
    expect_modes_as_before();
}

// Video mode 2 hands the terminal to a child program: the shell's modes are back while it runs,
// Ctrl-C is the child's, the program's message follows the child's output on a line of its own,
// and mode 3 takes the full screen back.
TEST_F(TerminalFront, ModeTwoHandsTheTerminalToAChild) {
    FrontProcess process(pty, [](int report_fd) {
        video::Video screen;
        write_text(screen, 0, 0, "PANELS");
        terminal::TerminalFront front(screen);
        report(report_fd, front.wait_key());
        video::set_mode(screen, 2);
        front.mode_changed(2);
        termios modes{};
        tcgetattr(STDIN_FILENO, &modes);
        bool shell_modes = (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
        report(report_fd, keyboard::PcKey{static_cast<uint8_t>(shell_modes ? 'S' : '-'), 0});
        std::string_view child_output = "child output";
        if (write(STDOUT_FILENO, child_output.data(), child_output.size()) < 0) _exit(98);
        front.console_output('!');
        write_text(screen, 24, 1, "   Press any key to continue  ");
        report(report_fd, front.wait_key());
        video::set_mode(screen, 3);
        front.mode_changed(3);
        write_text(screen, 0, 0, "AGAIN");
        report(report_fd, front.wait_key());
    });
    ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, "PANELS", timeout_ms));
    pseudo_terminal::write_all(pty.master, "a");

    ASSERT_TRUE(
        pseudo_terminal::read_until(pty.master, output, "Press any key to continue", timeout_ms));
    std::size_t left = output.find(leave_full_screen);
    std::size_t child = output.find("child output!");
    std::size_t message = output.find("    Press any key to continue");
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(child, std::string::npos);
    ASSERT_NE(message, std::string::npos);
    EXPECT_LT(left, child);
    std::string between = output.substr(child + 13, message - child - 13);
    EXPECT_NE(between.find(std::string(80, ' ') + "\r"), std::string::npos)
        << "the message does not start a line of its own";
    kill(process.pid, SIGINT);
    pseudo_terminal::write_all(pty.master, "b");

    std::size_t mark = output.size();
    ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, "AGAIN", timeout_ms, mark));
    EXPECT_NE(output.find(enter_full_screen, mark), std::string::npos);
    pseudo_terminal::write_all(pty.master, "c");

    int status = 0;
    ASSERT_TRUE(process.wait_end(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == returned_normally);
    EXPECT_EQ(process.reported_keys(), "aSbc") << "S: the child had the shell's modes";
    expect_modes_as_before();
}

// The program at work: it calls on the platform again and again and never waits for a key.
[[noreturn]] void work_for_ever(terminal::TerminalFront& front) {
    for (;;) {
        front.at_work();
        usleep(1000);
    }
}

// What the program draws while it works reaches the terminal without a key being awaited, from
// the start on, and Ctrl-C then ends it at once: the copy it was writing is removed and the
// terminal put back.
TEST_F(TerminalFront, WorkIsShownAndControlCDuringItEndsTheProgram) {
    support::TempDir directory;
    std::string copies = directory.path();
    FrontProcess process(pty, [&copies](int) {
        video::Video screen;
        terminal::TerminalFront front(screen);
        std::string temporary;
        if (files::open_unfinished(copies, 0644, temporary) < 0) _exit(97);
        write_text(screen, 24, 1, "Copying BIG.BIN");
        video::set_cursor(screen, 24, 16);
        work_for_ever(front);
    });
    ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, "Copying BIG.BIN", timeout_ms))
        << "the work is not shown";
    EXPECT_NE(output.find(enter_full_screen), std::string::npos);
    ASSERT_FALSE(std::filesystem::is_empty(copies)) << "no copy is being written";
    pseudo_terminal::write_all(pty.master, "\x03");
    int status = 0;
    ASSERT_TRUE(process.wait_end(status)) << "Ctrl-C did not end the work";
    output += pseudo_terminal::drain(pty.master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(without_returns(output).ends_with("^C\n"));
    EXPECT_TRUE(std::filesystem::is_empty(copies)) << "the unfinished copy is left";
    expect_modes_as_before();
}

// Keys typed while the program works wait for it, in order: the keyboard status sees the first of
// them, a lone Esc too, and the next key wait reads it.
TEST_F(TerminalFront, KeysTypedDuringWorkAreSeenAndThenRead) {
    FrontProcess process(pty, [](int report_fd) {
        video::Video screen;
        write_text(screen, 0, 0, "READY");
        terminal::TerminalFront front(screen);
        report(report_fd, front.wait_key());
        write_text(screen, 24, 1, "WORKING");
        video::set_cursor(screen, 24, 8);
        for (int key = 0; key < 2; ++key) {
            std::optional<keyboard::PcKey> typed;
            while (!(typed = front.peek_key())) {
                front.at_work();
                usleep(1000);
            }
            report(report_fd, *typed);
            report(report_fd, front.wait_key());
        }
    });
    ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, "READY", timeout_ms));
    pseudo_terminal::write_all(pty.master, "a");
    ASSERT_TRUE(pseudo_terminal::read_until(pty.master, output, "WORKING", timeout_ms));
    pseudo_terminal::write_all(pty.master, "x\033");
    int status = 0;
    ASSERT_TRUE(process.wait_end(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == returned_normally);
    EXPECT_EQ(process.reported_keys(), "axx\033\033");
    expect_modes_as_before();
}

}  // namespace
