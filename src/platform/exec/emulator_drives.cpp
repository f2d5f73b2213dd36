#include "platform/exec/emulator_drives.h"

#include <algorithm>

namespace exec {

namespace {

constexpr char emulator_drive = 'Z';  // the emulator's own drive

char letter_of(int drive) {
    return static_cast<char>('A' + drive);
}

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The host names from a drive's root down to its current directory; false when the host path
// does not lie below the root as the short names do.
bool current_host_names(const files::MappedDrive& drive, std::vector<std::string>& names) {
    std::string below;
    if (drive.current_host != drive.root) {
        std::string prefix = drive.root == "/" ? "/" : drive.root + "/";
        if (drive.current_host.compare(0, prefix.size(), prefix) != 0) return false;
        below = drive.current_host.substr(prefix.size());
    }
    names.clear();
    for (std::size_t from = 0; from < below.size();) {
        std::size_t slash = below.find('/', from);
        if (slash == std::string::npos) slash = below.size();
        names.push_back(below.substr(from, slash - from));
        from = slash + 1;
    }
    return names.size() == drive.current.size();
}

// How many directories of the current directory, from the root down, the emulator knows by our
// short names: those whose host name is that short name, alone in its directory in any case.
std::size_t nameable_depth(const files::MappedDrive& drive, const AloneInCase& alone) {
    std::vector<std::string> names;
    if (!current_host_names(drive, names)) return 0;
    std::string directory = drive.root;
    std::size_t depth = 0;
    while (depth < names.size() && upper(names[depth]) == drive.current[depth] &&
           alone(directory, names[depth])) {
        directory = (directory == "/" ? "" : directory) + "/" + names[depth];
        ++depth;
    }
    return depth;
}

std::string joined(const std::vector<std::string>& names, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i > 0 ? "\\" : "") + names[i];
    return text;
}

// The read-only drives the emulator can take: one run of neighbouring letters, the one that
// holds the current drive when it is read-only, else the first.
std::vector<char> read_only_run(const std::vector<files::MappedDrive>& drives, char current) {
    std::vector<std::vector<char>> runs;
    for (const files::MappedDrive& drive : drives) {
        char letter = letter_of(drive.drive);
        if (!drive.read_only || letter == emulator_drive) continue;
        if (runs.empty() || runs.back().back() + 1 != letter) runs.emplace_back();
        runs.back().push_back(letter);
    }
    for (const std::vector<char>& run : runs) {
        if (std::find(run.begin(), run.end(), current) != run.end()) return run;
    }
    return runs.empty() ? std::vector<char>{} : runs.front();
}

std::string unused_letters(const std::vector<EmulatorMount>& mounts) {
    std::string free;
    for (char letter = emulator_drive - 1; letter >= 'A'; --letter) {
        auto used = [&](const EmulatorMount& m) { return m.letter == letter; };
        if (std::none_of(mounts.begin(), mounts.end(), used)) free += letter;
    }
    return free;
}

// Leaves drives out, from the highest letter down and never the current one, until at least
// the given number of letters is free.
void make_room(EmulatorDrives& plan, std::size_t letters) {
    for (;;) {
        plan.free_letters = unused_letters(plan.mounts);
        if (plan.free_letters.size() >= letters) return;
        auto last = std::find_if(plan.mounts.rbegin(), plan.mounts.rend(),
                                 [&](const EmulatorMount& m) { return m.letter != plan.current; });
        if (last == plan.mounts.rend()) return;
        plan.mounts.erase(std::next(last).base());
    }
}

EmulatorMount mount_of(const files::MappedDrive& drive, bool is_current, const AloneInCase& alone) {
    EmulatorMount mount;
    mount.letter = letter_of(drive.drive);
    mount.directory = drive.root;
    mount.read_only = drive.read_only;
    mount.label = drive.label;
    std::size_t depth = nameable_depth(drive, alone);
    if (is_current && depth < drive.current.size()) {
        mount.directory = drive.current_host;
        mount.label.clear();
    } else {
        mount.current = joined(drive.current, depth);
    }
    return mount;
}

}  // namespace

EmulatorDrives emulator_drives(const std::vector<files::MappedDrive>& drives, int current_drive,
                               std::size_t letters_needed, const AloneInCase& alone) {
    EmulatorDrives plan;
    plan.current = letter_of(current_drive);
    std::vector<char> read_only = read_only_run(drives, plan.current);
    const files::MappedDrive* current = nullptr;
    for (const files::MappedDrive& drive : drives) {
        char letter = letter_of(drive.drive);
        if (drive.drive == current_drive) current = &drive;
        if (letter == emulator_drive) continue;
        if (drive.read_only &&
            std::find(read_only.begin(), read_only.end(), letter) == read_only.end()) {
            continue;
        }
        plan.mounts.push_back(mount_of(drive, drive.drive == current_drive, alone));
    }
    // On the emulator's own letter the window's directory takes a free one.
    bool relocated = current != nullptr && plan.current == emulator_drive;
    make_room(plan, letters_needed + (relocated ? 1 : 0));
    if (relocated && !plan.free_letters.empty()) {
        EmulatorMount mount = mount_of(*current, true, alone);
        mount.letter = plan.current = plan.free_letters[0];
        // Its letter need not neighbour the other read-only drives: it is the one kept.
        if (mount.read_only) {
            std::erase_if(plan.mounts, [](const EmulatorMount& m) { return m.read_only; });
        }
        plan.mounts.push_back(mount);
        plan.free_letters = unused_letters(plan.mounts);
    }
    std::sort(plan.mounts.begin(), plan.mounts.end(),
              [](const EmulatorMount& a, const EmulatorMount& b) { return a.letter < b.letter; });
    return plan;
}

std::string emulator_path(const EmulatorDrives& plan, const std::vector<files::MappedDrive>& drives,
                          const std::string& dos, const std::string& host,
                          const AloneInCase& alone) {
    if (dos.size() < 3 || dos[1] != ':' || dos[2] != '\\') return std::string();
    auto mount = std::find_if(plan.mounts.begin(), plan.mounts.end(),
                              [&](const EmulatorMount& m) { return m.letter == dos[0]; });
    auto drive = std::find_if(drives.begin(), drives.end(), [&](const files::MappedDrive& d) {
        return letter_of(d.drive) == dos[0];
    });
    if (mount == plan.mounts.end() || drive == drives.end() || mount->directory != drive->root) {
        return std::string();
    }
    files::MappedDrive place = *drive;
    place.current.clear();
    for (std::size_t from = 3; from < dos.size();) {
        std::size_t slash = dos.find('\\', from);
        if (slash == std::string::npos) slash = dos.size();
        place.current.push_back(dos.substr(from, slash - from));
        from = slash + 1;
    }
    place.current_host = host;
    return nameable_depth(place, alone) == place.current.size() ? dos : std::string();
}

}  // namespace exec
