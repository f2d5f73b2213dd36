/*
 * Runs a private smbd for one test and questions it through smbclient. Construction goes through
 * start(), which looks for the programs, lays out the server's directories, writes the config,
 * registers a user and then launches smbd, on another port if an attempt fails. A step that fails
 * puts its explanation in reason_, and server_ holds a process id only while there is a child to
 * stop. Later queries each spawn one smbclient through run_bounded() and pick their answer out of
 * its printed text, so they depend on the config, port and credentials that start() left in the
 * members.
 */
#include "samba_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace files_test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int start_attempts = 3;
constexpr int start_seconds = 15;
constexpr int client_seconds = 15;
constexpr int stop_seconds = 5;
// Searched after PATH, because server programs often live in directories that a user's PATH leaves
// out.
constexpr const char* fallback_directories = "/usr/sbin:/sbin";

// The defaults describe a program that never ran, which is what run_bounded() returns when a pipe
// or the fork fails.
struct Ran {
    bool finished = false;  // ended within its time, with status 0
    std::string output;     // standard output and error
};

// PATH entries win over the fallback ones. An unset PATH gives a list that starts with ":", and
// the empty piece before it is skipped like any other empty entry. An empty result means not
// found.
std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = std::string(path != nullptr ? path : "") + ":" + fallback_directories;
    std::stringstream list(directories);
    std::string directory;
    while (std::getline(list, directory, ':')) {
        if (directory.empty()) continue;
        std::string candidate = directory + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// The pointers lead into the caller's strings, so the vector must stay alive and unchanged until
// execv has used them. execv needs the closing null pointer to find the end.
std::vector<char*> argv_of(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs a program with some standard input, killing it when it outlasts its time.
Ran run_bounded(std::vector<std::string> arguments, const std::string& input, int seconds) {
    Ran ran;
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0) return ran;
    if (pipe(from_child) != 0) {
        close(to_child[0]);
        close(to_child[1]);
        return ran;
    }
    std::vector<char*> argv = argv_of(arguments);
    pid_t child = fork();
    if (child == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        dup2(from_child[1], 2);
        // The child must drop its copy of the writing end of its own input, or it would never see
        // end of file there.
        close(to_child[1]);
        close(from_child[0]);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and buffered output copied from the test process; status
        // 127 makes a failed execv count as not finished.
        _exit(127);
    }
    // While the parent kept the writing end of from_child open, the read loop below could not
    // reach end of file.
    close(to_child[0]);
    close(from_child[1]);
    if (child < 0) {
        close(to_child[1]);
        close(from_child[0]);
        return ran;
    }
    signal(SIGPIPE, SIG_IGN);  // a child that ends before reading its input
    // With SIGPIPE ignored, a write to a child that is already gone returns -1 instead of ending
    // the test process. A failed or short write makes the whole run count as unfinished, whatever
    // the exit status.
    bool input_taken = input.empty() || write(to_child[1], input.data(), input.size()) ==
                                            static_cast<ssize_t>(input.size());
    // End of input for the child, needed by programs that read until there is no more.
    close(to_child[1]);
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    bool timed_out = false;
    for (;;) {
        // The time left is worked out anew on each pass, so a child that keeps printing gets no
        // more time than a silent one.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            break;
        }
        pollfd wait{from_child[0], POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which decides whether
        // to give up.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        ssize_t got = read(from_child[0], chunk, sizeof chunk);
        if (got <= 0) break;
        ran.output.append(chunk, static_cast<size_t>(got));
    }
    close(from_child[0]);
    if (timed_out) kill(child, SIGKILL);
    int status = 0;
    // Reaps the child on both paths, so that no zombie stays behind; after a timeout the SIGKILL
    // above lets this return.
    waitpid(child, &status, 0);
    ran.finished = input_taken && !timed_out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (timed_out) ran.output += "\n(stopped after " + std::to_string(seconds) + " s)";
    return ran;
}

// Binding to port 0 lets the kernel choose a free port, and getsockname tells which. The socket is
// closed again so that smbd can bind the port, which is therefore known to be free only at that
// moment. 0 means failure.
int free_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

bool accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// A password for this run only, never written into the project.
std::string random_secret() {
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::string secret;
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        // Each of the 16 bytes becomes two hex digits, 32 in all: 0xA7 gives 10 and 7, so "a7".
        unsigned char byte = static_cast<unsigned char>(random.get());
        secret += digits[byte >> 4];
        secret += digits[byte & 15];
    }
    return secret;
}

std::string read_all(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Takes the rest of the line after the first occurrence of the label. With an 11-character label
// at 10 and the newline at 30, it returns the 30 - 10 - 11 = 9 characters from 21 on. Without a
// newline it returns everything to the end, and without the label an empty string.
std::string line_after(const std::string& output, const std::string& label) {
    size_t at = output.find(label);
    if (at == std::string::npos) return "";
    size_t end = output.find('\n', at);
    return output.substr(at + label.size(),
                         end == std::string::npos ? end : end - at - label.size());
}

}  // namespace

// A failed start is not thrown: stop() leaves server_ at -1, so running() is false and reason()
// explains it.
SambaPeer::SambaPeer(const std::string& scratch, const std::string& share_path) {
    if (!start(scratch, share_path)) stop();
}

SambaPeer::~SambaPeer() {
    stop();
}

bool SambaPeer::start(const std::string& scratch, const std::string& share_path) {
    if (geteuid() != 0) {
        reason_ = "a Samba server to test against needs root";
        return false;
    }
    std::string smbd = find_program("smbd");
    std::string smbpasswd = find_program("smbpasswd");
    client_program_ = find_program("smbclient");
    if (smbd.empty() || smbpasswd.empty() || client_program_.empty()) {
        reason_ = "Samba is not installed (smbd, smbpasswd and smbclient are needed)";
        return false;
    }
    base_ = scratch + "/samba";
    // The empty name comes first because it creates base_ itself, and mkdir does not create
    // missing parents.
    for (const char* name : {"", "/private", "/lock", "/state", "/cache", "/pid", "/rpc", "/log"}) {
        mkdir((base_ + name).c_str(), 0700);
    }
    config_ = base_ + "/smb.conf";
    log_ = base_ + "/log/smbd";
    share_path_ = share_path;
    port_ = free_port();
    write_config();
    // The config must be written before this, since smbpasswd learns from it where the user
    // database is. Retries below change only the port, so the user stays registered.
    if (!add_user(smbpasswd)) return false;
    // A port found free may be taken before smbd binds it: then another one.
    for (int attempt = 0; attempt < start_attempts; ++attempt) {
        if (attempt > 0) {
            port_ = free_port();
            write_config();
        }
        if (launch(smbd)) return true;
        // A launch that ran out of time leaves its smbd running, and it has to be gone before the
        // next attempt uses the same directories.
        stop();
    }
    return false;
}

// Replaces the whole file with the present port_ and share_path_. The stream closes on return, so
// the text is complete before another program reads it.
void SambaPeer::write_config() {
    std::ofstream config(config_);
    config << "[global]\n"
           << "  interfaces = 127.0.0.1\n  bind interfaces only = yes\n"
           << "  smb ports = " << port_ << "\n  disable netbios = yes\n"
           << "  server role = standalone server\n  passdb backend = tdbsam\n"
           << "  private dir = " << base_ << "/private\n  lock directory = " << base_ << "/lock\n"
           << "  state directory = " << base_ << "/state\n  cache directory = " << base_
           << "/cache\n  pid directory = " << base_ << "/pid\n  ncalrpc dir = " << base_
           << "/rpc\n  log file = " << base_ << "/log/%m\n"
           << "  load printers = no\n  printcap name = /dev/null\n  disable spoolss = yes\n"
           << "[share]\n  path = " << share_path_ << "\n  read only = no\n"
           << "  store dos attributes = yes\n";
}

// Gives root a password of this run in the server's own user database, and the client a
// credentials file readable by root alone.
bool SambaPeer::add_user(const std::string& smbpasswd) {
    std::string secret = random_secret();
    // With -s smbpasswd reads the password from standard input, and it wants it twice.
    Ran added = run_bounded({smbpasswd, "-c", config_, "-a", "-s", "root"},
                            secret + "\n" + secret + "\n", client_seconds);
    if (!added.finished) {
        reason_ = "smbpasswd could not add the test user: " + added.output;
        return false;
    }
    credentials_ = base_ + "/credentials";
    // The mode is given at creation, so the file is never readable by others, not even before the
    // password is in it.
    int fd = open(credentials_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string lines = "username = root\npassword = " + secret + "\n";
    bool written =
        fd >= 0 && write(fd, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    if (fd >= 0) close(fd);
    if (!written) reason_ = "cannot write the client's credentials";
    return written;
}

// Starts smbd in a process group of its own and waits until it takes connections.
bool SambaPeer::launch(const std::string& smbd) {
    // In the foreground smbd does not detach, so the forked child stays the server itself; without
    // a process group of its own it remains in the one made here, which stop() signals.
    std::vector<std::string> arguments = {
        smbd, "--foreground", "--no-process-group", "--debug-stdout", "-d", "1", "-s", config_};
    std::vector<char*> argv = argv_of(arguments);
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        dup2(log, 1);
        dup2(log, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0) {
        reason_ = "cannot start smbd";
        return false;
    }
    // Both parent and child set the group, so it exists whichever runs first. Once the child has
    // called execv this call may fail, but by then the child has done it.
    setpgid(child, child);
    server_ = child;
    auto deadline = Clock::now() + std::chrono::seconds(start_seconds);
    while (Clock::now() < deadline) {
        if (accepts(port_)) return true;
        int status = 0;
        if (waitpid(server_, &status, WNOHANG) == server_) {
            // waitpid has reaped the process, so its id may be reused and stop() must not signal
            // it.
            server_ = -1;
            reason_ = "smbd ended at start: " + read_all(log_);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // server_ stays set here, and start() calls stop() to end the process.
    reason_ =
        "smbd did not listen within " + std::to_string(start_seconds) + " s: " + read_all(log_);
    return false;
}

void SambaPeer::stop() {
    // Makes a second call harmless. Without it a server_ of -1 would be negated to 1, and the
    // signal would go to process 1.
    if (server_ <= 0) return;
    kill(-server_, SIGTERM);
    auto deadline = Clock::now() + std::chrono::seconds(stop_seconds);
    int status = 0;
    // waitpid returns 0 while smbd still runs. Once it has ended this call reaps it; after
    // stop_seconds the group is killed and the wait blocks until smbd is gone.
    while (waitpid(server_, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(-server_, SIGKILL);
            waitpid(server_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-server_, SIGKILL);  // connection processes left in the group
    server_ = -1;
}

bool SambaPeer::client(const std::string& commands, std::string& output) {
    Ran ran = run_bounded({client_program_, "-s", config_, "-p", std::to_string(port_), "-A",
                           credentials_, "//127.0.0.1/share", "-c", commands},
                          "", client_seconds);
    output = ran.output;
    // An error status in the text counts as failure even when smbclient exits with status 0.
    return ran.finished && output.find("NT_STATUS_") == std::string::npos;
}

uint32_t SambaPeer::attributes(const std::string& name) {
    std::string output;
    if (!client("allinfo " + name, output)) return ~uint32_t{0};
    std::string line = line_after(output, "attributes:");
    size_t open_at = line.find('(');
    if (open_at == std::string::npos) return ~uint32_t{0};
    // The number in parentheses is hexadecimal, and stoul stops at the closing one: "(21)" gives
    // 0x21, that is 33.
    return static_cast<uint32_t>(std::stoul(line.substr(open_at + 1), nullptr, 16));
}

std::string SambaPeer::letters(const std::string& name) {
    std::string output;
    if (!client("ls " + name, output)) return "?";
    std::stringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::stringstream words(line);
        std::string first;
        std::string second;
        // The name must match the first word of a line exactly, case included, so a name with a
        // space is not found. A line starting "a.txt AH" gives "AH" for a.txt.
        if (words >> first >> second && first == name) return second;
    }
    return "?";
}

std::string SambaPeer::creation_time(const std::string& name) {
    std::string output;
    if (!client("allinfo " + name, output)) return "?";
    // Returned as printed, blanks after the label included, which is enough to compare two
    // readings. It is empty when the output has no such line, and "?" when the command failed.
    return line_after(output, "create_time:");
}

}  // namespace files_test
