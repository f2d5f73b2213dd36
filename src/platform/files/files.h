#pragma once
// The DOS personality of the host: drives mapped to host directories, DOS paths and short
// names, attributes, file handles, directory searches, free space, labels and critical errors.
// Every call answers as the DOS service of the same name: 0 (ok) or a DOS error code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/vocabulary.h"

namespace pc {
struct Pc;
}

namespace files {

// A mapped drive as a child program's PC needs to see it.
struct MappedDrive {
    int drive = 0;                     // 0 = A
    std::string root;                  // host directory of its root
    std::string label;                 // volume label; empty for none
    bool read_only = false;            // every write raises "write protect"
    std::vector<std::string> current;  // short names from the root to the current directory
    std::string current_host;          // host path of the current directory
};

struct FilesState;  // drives, current directories, open handles, alias tables, searches

class Files {
  public:
    Files();
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // Maps the drives from a TRELM_DRIVES text (empty: C: is "/") and takes the current drive
    // and directory from the host working directory. False, with message set, for a malformed
    // setting.
    bool configure(const std::string& drives_setting, const std::string& host_working_directory,
                   std::string& message);
    // The machine whose vector 24h receives critical errors.
    void attach(pc::Pc* machine);
    // Called when a critical-error handler answers abort: it ends the process. Without one, or
    // should it return, the call that met the error fails.
    void set_abort_hook(void (*hook)());

    // Function 19h: current drive, 0 = A.
    int current_drive();
    // Function 0Eh: select disk, 0 = A; an invalid drive changes nothing.
    void select_disk(int drive);
    // Function 47h: drive 0 = default, 1 = A. The directory without drive and leading
    // backslash, upper case, empty for the root.
    Error get_current_directory(int drive, std::string& directory);
    // Function 3Bh.
    Error change_directory(const std::string& path);

    // Functions 4Eh and 4Fh: the results land in the 128-byte find buffer given.
    Error find_first(const std::string& pattern, uint16_t attribute_mask, uint8_t* find_buffer);
    Error find_next(uint8_t* find_buffer);
    // Function 11h with an extended control block asking for the volume label of a drive
    // (0 = default, 1 = A). False when the drive has none.
    bool volume_label(int drive, std::string& label);
    // Function 36h: false for an invalid drive (DOS answers AX = FFFFh).
    bool disk_free_space(int drive, DiskSpace& space);
    // Function 7303h, get extended free space: the figures of the file system that holds the
    // directory a path names, which may be one mounted inside the drive.
    Error extended_free_space(const std::string& path, DiskSpace& space);

    Error create_directory(const std::string& path);                         // 39h
    Error remove_directory(const std::string& path);                         // 3Ah
    Error delete_file(const std::string& path);                              // 41h
    Error rename(const std::string& old_path, const std::string& new_path);  // 56h
    Error get_attributes(const std::string& path, uint16_t& attributes);     // 4300h
    Error set_attributes(const std::string& path, uint16_t attributes);      // 4301h

    // A created file takes its name at its close, and only when every byte written reached the
    // host; until then the name shows what stood there. Deleting the name before the close drops
    // the new file and leaves the old one. Commit puts the data on the device.
    Error create(const std::string& path, uint16_t attributes, int& handle);         // 3Ch
    Error open(const std::string& path, int access_mode, int& handle);               // 3Dh
    Error read(int handle, uint8_t* buffer, uint16_t count, uint16_t& done);         // 3Fh
    Error write(int handle, const uint8_t* buffer, uint16_t count, uint16_t& done);  // 40h
    Error close(int handle);                                                         // 3Eh
    Error set_file_time(int handle, uint16_t date, uint16_t time);                   // 5701h
    Error commit(int handle);                                                        // 68h

    // Whether new files are written with no name until they are whole, where the file system
    // can (the default); without, they stand under a temporary hidden name meanwhile, as on the
    // file systems that cannot. Tests take that road here too.
    void set_unnamed_files(bool unnamed);

    // The environment block for start-up: COMSPEC and PATH in DOS form, then an empty string.
    std::vector<uint8_t> environment_block();
    // The host path of a DOS path (for child programs); false when it names no drive we have.
    bool host_path(const std::string& dos_path, std::string& host);
    // The host path of the entry a DOS path names, for the user to see beside its short name:
    // empty when it names none, or when the short name is the host name itself.
    std::string shown_host_path(const std::string& dos_path);
    // The host directory of the DOS current directory of the current drive.
    std::string current_host_directory();
    // Every mapped drive, from A: on, with its current directory.
    std::vector<MappedDrive> mapped_drives();
    // The DOS path ("C:\DIR\NAME") of a host path on the drives; false when no drive holds it
    // within DOS's limits.
    bool dos_path(const std::string& host_path, std::string& dos);
    // Reads a typed path. A text that starts with "/" is a host path when the host has it, or
    // when it has more than one component and the host has the directory that would hold it;
    // on a drive, dos is then its DOS path ("E:\PHOTOS", a new last component as typed). A
    // host path that no drive holds but that DOS knows as a path from the current drive's root
    // is a DOS path after all, as is every other text.
    TypedPath typed_path(const std::string& text, std::string& dos);

    // The file that receives the last directory at Quit (TRELM_LASTDIR); empty for none.
    void name_last_directory_file(const std::string& file);
    // Writes the host directory of the DOS current directory to that file. False when it
    // cannot be written; last_directory_problem() then says why.
    bool record_last_directory();
    std::string last_directory_problem() const;

  private:
    std::unique_ptr<FilesState> state_;
};

}  // namespace files
