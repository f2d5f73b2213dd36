#include "platform/exec/emulator_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/exec/command_search.h"
#include "platform/exec/console_capture.h"
#include "platform/exec/dosbox.h"
#include "platform/exec/emulator_drives.h"
#include "platform/files/files.h"

namespace exec {

namespace {

std::string dirname_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string in_directory(const std::string& directory, const std::string& name) {
    return directory + "/" + name;
}

// A private directory of the given name stem, or empty when none can be made.
std::string make_private_directory(const char* stem) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : P_tmpdir) + "/" + stem + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return std::string();
    return pattern;
}

bool write_file(const std::string& path, const std::string& bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        done += static_cast<std::size_t>(count);
    }
    return close(fd) == 0 && done == bytes.size();
}

bool read_file(const std::string& path, std::string& text) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    text.clear();
    char block[4096];
    for (;;) {
        ssize_t count = read(fd, block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            close(fd);
            return false;
        }
        if (count == 0) break;
        text.append(block, static_cast<std::size_t>(count));
    }
    close(fd);
    return true;
}

// True when no other entry of the host directory has the name when case is ignored.
bool alone_in_case(const std::string& directory, const std::string& name) {
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) return false;
    bool alone = true;
    while (dirent* entry = readdir(listing)) {
        if (name != entry->d_name && strcasecmp(name.c_str(), entry->d_name) == 0) {
            alone = false;
            break;
        }
    }
    closedir(listing);
    return alone;
}

// The private directory of the run, made when first needed.
bool private_directory(EmulatorRun& run) {
    if (run.private_directory.empty()) run.private_directory = make_private_directory("trelm-dos");
    return !run.private_directory.empty();
}

// The directory as the emulator gets it: by its name, or through a link of a plain name.
bool mount_path(EmulatorRun& run, std::string& directory) {
    if (mountable_by_name(directory)) return true;
    if (!private_directory(run)) return false;
    std::string links = in_directory(run.private_directory, "links");
    if (run.links.empty() && mkdir(links.c_str(), 0700) != 0) return false;
    std::string link = in_directory(links, std::to_string(run.links.size() + 1));
    if (symlink(directory.c_str(), link.c_str()) != 0) return false;
    run.links.push_back(link);
    directory = link;
    return true;
}

// The capture directory with its empty file, and for a batch file the copy that runs and the
// program it calls; the name to run is then the copy's.
bool prepare_capture(EmulatorRun& run, const Launch& launch, char letter, std::string& name) {
    if (!private_directory(run)) return false;
    std::string directory = in_directory(run.private_directory, "capture");
    if (mkdir(directory.c_str(), 0700) != 0) return false;
    run.capture_directory = directory;
    if (!write_file(in_directory(directory, capture_file_name), "")) return false;
    if (dos_extension(launch.dos_name) != ".BAT") return true;
    std::string batch;
    if (!read_file(launch.path, batch)) return false;
    std::string drive = std::string(1, letter) + ":\\";
    std::string command = "@" + drive + capture_program_name;
    if (!write_file(in_directory(directory, capture_program_name), capture_program(letter))) {
        return false;
    }
    if (!write_file(in_directory(directory, launch.dos_name), batch_with_capture(batch, command))) {
        return false;
    }
    name = drive + launch.dos_name;
    return true;
}

}  // namespace

EmulatorRun::~EmulatorRun() {
    for (const std::string& link : links) unlink(link.c_str());
    if (private_directory.empty()) return;
    std::error_code ignored;
    // What the program itself left on the capture drive goes too; links are not followed.
    if (!capture_directory.empty()) std::filesystem::remove_all(capture_directory, ignored);
    rmdir(in_directory(private_directory, "links").c_str());
    rmdir(private_directory.c_str());
}

bool prepare_emulator_run(files::Files& files, const Launch& launch,
                          const std::string& window_directory, bool capture, EmulatorRun& run) {
    bool batch = dos_extension(launch.dos_name) == ".BAT";
    std::string program_directory = dirname_of(launch.path);
    // A batch file caught runs as its copy, which lies on the capture drive.
    bool program_elsewhere = program_directory != window_directory && !(capture && batch);
    std::size_t letters_needed = (capture ? 1 : 0) + (program_elsewhere ? 1 : 0);
    std::vector<files::MappedDrive> drives = files.mapped_drives();
    EmulatorDrives plan =
        emulator_drives(drives, files.current_drive(), letters_needed, alone_in_case);
    if (plan.free_letters.size() < letters_needed) return false;

    std::size_t next_letter = 0;
    std::string name = launch.dos_name;
    if (program_elsewhere) {
        // The program is run by its own DOS path where the emulator can name it; else its
        // directory is a drive of its own, read-only when its drive is.
        std::string dos;
        bool on_drive = files.dos_path(program_directory, dos);
        std::string path =
            on_drive ? emulator_path(plan, drives, dos, program_directory, alone_in_case) : "";
        if (!path.empty()) {
            name = path + (path.back() == '\\' ? "" : "\\") + launch.dos_name;
        } else {
            auto drive = std::find_if(drives.begin(), drives.end(), [&](const auto& d) {
                return on_drive && d.drive == dos[0] - 'A';
            });
            bool read_only = drive != drives.end() && drive->read_only;
            char letter = plan.free_letters[next_letter++];
            plan.mounts.push_back({letter, program_directory, read_only, "", ""});
            name = std::string(1, letter) + ":\\" + launch.dos_name;
        }
    }
    std::string redirection;
    if (capture) {
        char letter = plan.free_letters[next_letter++];
        if (!prepare_capture(run, launch, letter, name)) return false;
        plan.mounts.push_back({letter, run.capture_directory, false, "", ""});
        if (!batch) redirection = std::string(" > ") + letter + ":\\" + capture_file_name;
    }
    for (EmulatorMount& mount : plan.mounts) {
        if (!mount_path(run, mount.directory)) return false;
    }
    run.arguments = dosbox_arguments(plan.mounts, plan.current,
                                     program_line(name, launch.dos_text) + redirection, capture);
    return true;
}

std::string captured_output(const EmulatorRun& run) {
    std::string text;
    if (run.capture_directory.empty()) return text;
    if (!read_file(in_directory(run.capture_directory, capture_file_name), text)) return "";
    return terminal_text(text);
}

}  // namespace exec
