#pragma once
// The drives of a DOS program's PC in the emulator: every mapped drive at its own letter, each
// with the current directory it has here as far as the emulator can name it, and letters no
// drive uses kept for what the run itself needs (the program's own directory, the output).
//
// The emulator differs from the PC in three ways. Z: is its own drive and cannot be mounted
// over. It has no read-only hard disk: a read-only drive becomes a CD-ROM drive, and it takes
// several of those only at neighbouring letters, so a read-only drive that cannot be one is left
// out, never given writable. It makes its own short names for host names that are no DOS names,
// which need not be ours, so a directory is named to it only by host names that are DOS names
// and have no sibling that differs from them only in case.
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace exec {

struct EmulatorMount {
    char letter = 'C';
    std::string directory;   // host directory mounted there
    bool read_only = false;  // a CD-ROM drive: the emulator writes nothing there
    std::string label;       // volume label; empty for none
    std::string current;     // current directory below its root ("WORK\SUB"); empty for the root
};

struct EmulatorDrives {
    std::vector<EmulatorMount> mounts;  // by letter
    char current = 'C';                 // the current drive, which holds the window's directory
    std::string free_letters;           // letters no mount uses, from Y: down
};

// The emulator's drives for the mapped drives, current_drive (0 = A) being current with the
// window's directory. A current drive whose directory the emulator cannot name is mounted at
// that directory itself. At least letters_needed letters stay free when the emulator has that
// many: drives other than the current one are left out from the highest letter down.
// alone(directory, name) tells whether no other entry of a host directory has the name when case
// is ignored.
using AloneInCase = std::function<bool(const std::string& directory, const std::string& name)>;
EmulatorDrives emulator_drives(const std::vector<files::MappedDrive>& drives, int current_drive,
                               std::size_t letters_needed, const AloneInCase& alone);

// The emulator's path of a host directory on one of its drives, given our DOS path of it
// ("C:\\BIN"): that path when the drive is mounted at its root and the emulator can name every
// directory on the way, else empty.
std::string emulator_path(const EmulatorDrives& plan, const std::vector<files::MappedDrive>& drives,
                          const std::string& dos, const std::string& host,
                          const AloneInCase& alone);

}  // namespace exec
