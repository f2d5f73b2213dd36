/*
 * Carries DOS file, directory, search and drive requests to procedures that all work on one
 * FilesState, and translates paths between DOS and host form. configure replaces that whole state,
 * keeping only the machine and the abort hook, so the last-directory file and a choice made
 * through set_unnamed_files have to be set after it. Most calls pass through guarded, whose first
 * argument is the answer given when the procedure throws.
 */
#include "platform/files/files.h"

// The edge of the DOS personality: each service runs its procedure and turns anything the
// standard library throws into a plain DOS failure.
#include <cstdlib>
#include <exception>

#include "platform/files/entries/entries.h"
#include "platform/files/entries/new_names.h"
#include "platform/files/handles/created_files.h"
#include "platform/files/handles/disk_space.h"
#include "platform/files/handles/handles.h"
#include "platform/files/names/dos_names.h"
#include "platform/files/names/unfinished_copies.h"
#include "platform/files/paths/environment.h"
#include "platform/files/paths/host_places.h"
#include "platform/files/paths/last_directory.h"
#include "platform/files/paths/resolve.h"
#include "platform/files/searches.h"
#include "platform/files/state.h"

namespace files {

namespace {

// Result is deduced from failure, and the service's own result must convert to it. Nothing is
// rolled back on an exception: whatever the service changed before throwing, output parameters
// included, stays changed.
template <typename Result, typename Service>
Result guarded(Result failure, Service service) {
    try {
        return service();
    } catch (const std::exception&) {
        return failure;
    }
}

// True when a DOS path names an existing entry.
bool names_dos_entry(FilesState& state, const std::string& path) {
    // resolve_entry can succeed for a name that does not exist, as host_path relies on for new
    // files, so found is tested as well.
    PathEntry entry;
    return resolve_entry(state.paths, path, Access::quiet, false, entry) == ok && entry.found;
}

}  // namespace

Files::Files() : state_(std::make_unique<FilesState>()) {}

Files::~Files() {
    // Open files are closed while the state that tracks them still exists; state_ is destroyed
    // after this body.
    close_all_files(*state_);
}

bool Files::configure(const std::string& drives_setting, const std::string& host_working_directory,
                      std::string& message) {
    return guarded(false, [&] {
        Drives drives{};
        // The setting is parsed into a local first, so a bad one returns with open files and
        // current drives untouched. Past this point the old setup is gone, even if placing the
        // working directory then fails.
        if (!parse_drives(drives_setting, drives, message)) return false;
        close_all_files(*state_);
        pc::Pc* machine = state_->paths.critical.machine;
        // Both are copied out because the assignment of a fresh FilesState would wipe them, and
        // attach and set_abort_hook may have been called before configure.
        void (*on_abort)() = state_->paths.critical.on_abort;
        *state_ = FilesState{};
        state_->paths.critical.machine = machine;
        state_->paths.critical.on_abort = on_abort;
        state_->paths.drives = std::move(drives);
        state_->handles.unnamed_files = can_name_unnamed_files();
        resolve_roots(state_->paths.drives);
        return place_working_directory(state_->paths, host_working_directory, message);
    });
}

void Files::attach(pc::Pc* machine) {
    state_->paths.critical.machine = machine;
}

void Files::set_abort_hook(void (*hook)()) {
    state_->paths.critical.on_abort = hook;
}

int Files::current_drive() {
    return state_->paths.current_drive;
}

void Files::select_disk(int drive) {
    // An unmapped or out-of-range drive is ignored and the current one stays. The range test comes
    // first, as it guards the index into drives.
    if (drive >= 0 && drive < drive_count && state_->paths.drives[drive].mapped) {
        state_->paths.current_drive = drive;
    }
}

Error Files::get_current_directory(int drive, std::string& directory) {
    return guarded(access_denied, [&] {
        int letter = drive_of_number(*state_, drive);
        // A negative letter means the number names no drive; it must not reach the array index
        // below.
        if (letter < 0) return invalid_drive;
        directory.clear();
        for (const std::string& name : state_->paths.drives[letter].current) {
            // The separator goes only between names: DOS and GAMES give DOS\GAMES, with no drive
            // letter or leading backslash. At the root the loop does not run and the text stays
            // empty.
            directory += (directory.empty() ? "" : "\\") + name;
        }
        return ok;
    });
}

Error Files::change_directory(const std::string& path) {
    return guarded(access_denied, [&] { return change_current_directory(*state_, path); });
}

Error Files::find_first(const std::string& pattern, uint16_t attribute_mask, uint8_t* find_buffer) {
    return guarded(access_denied,
                   [&] { return find_first_entry(*state_, pattern, attribute_mask, find_buffer); });
}

Error Files::find_next(uint8_t* find_buffer) {
    // An exception here reads as the end of the listing, so a program that searches until
    // no_more_files still stops.
    return guarded(no_more_files, [&] { return find_next_entry(*state_, find_buffer); });
}

bool Files::volume_label(int drive, std::string& label) {
    return guarded(false, [&] { return label_of(*state_, drive, label); });
}

bool Files::disk_free_space(int drive, DiskSpace& space) {
    return guarded(false, [&] { return free_space(*state_, drive, space); });
}

Error Files::extended_free_space(const std::string& path, DiskSpace& space) {
    return guarded(access_denied, [&] { return free_space_of_directory(*state_, path, space); });
}

Error Files::create_directory(const std::string& path) {
    return guarded(access_denied, [&] { return make_directory(*state_, path); });
}

Error Files::remove_directory(const std::string& path) {
    return guarded(access_denied, [&] { return remove_directory_entry(*state_, path); });
}

Error Files::delete_file(const std::string& path) {
    return guarded(access_denied, [&] { return delete_entry(*state_, path); });
}

Error Files::rename(const std::string& old_path, const std::string& new_path) {
    return guarded(access_denied, [&] { return rename_entry(*state_, old_path, new_path); });
}

Error Files::get_attributes(const std::string& path, uint16_t& attributes) {
    return guarded(access_denied, [&] { return get_entry_attributes(*state_, path, attributes); });
}

Error Files::set_attributes(const std::string& path, uint16_t attributes) {
    return guarded(access_denied, [&] { return set_attributes_of(*state_, path, attributes); });
}

Error Files::create(const std::string& path, uint16_t attributes, int& handle) {
    return guarded(access_denied, [&] { return create_file(*state_, path, attributes, handle); });
}

Error Files::open(const std::string& path, int access_mode, int& handle) {
    return guarded(access_denied, [&] { return open_file(*state_, path, access_mode, handle); });
}

Error Files::read(int handle, uint8_t* buffer, uint16_t count, uint16_t& done) {
    return guarded(access_denied, [&] { return read_file(*state_, handle, buffer, count, done); });
}

Error Files::write(int handle, const uint8_t* buffer, uint16_t count, uint16_t& done) {
    return guarded(access_denied, [&] { return write_file(*state_, handle, buffer, count, done); });
}

Error Files::close(int handle) {
    return guarded(access_denied, [&] { return close_file(*state_, handle); });
}

Error Files::set_file_time(int handle, uint16_t date, uint16_t time) {
    return guarded(access_denied, [&] { return set_handle_time(*state_, handle, date, time); });
}

Error Files::commit(int handle) {
    return guarded(access_denied, [&] { return commit_file(*state_, handle); });
}

void Files::set_unnamed_files(bool unnamed) {
    // Overrides what configure found out with can_name_unnamed_files, until the next configure
    // probes again.
    state_->handles.unnamed_files = unnamed;
}

std::vector<uint8_t> Files::environment_block() {
    // The fallback is a single zero byte, the terminator of an environment without variables.
    // getenv returns null for a variable that is not set, and that null is passed on as it is.
    return guarded(std::vector<uint8_t>{0}, [&] {
        return make_environment_block(state_->paths, std::getenv("SHELL"), std::getenv("PATH"));
    });
}

bool Files::host_path(const std::string& dos_path, std::string& host) {
    // Three cases are tried in turn: an existing entry, a name that could be created, and a path
    // that is itself a directory. host is assigned only just before a true return.
    return guarded(false, [&] {
        PathEntry entry;
        if (resolve_entry(state_->paths, dos_path, Access::quiet, false, entry) != ok) return false;
        if (entry.found) {
            host = entry.host_path();
            return true;
        }
        // The entry does not exist but its directory was resolved, so the answer is the name it
        // would get if created, chosen by new_host_name.
        if (!entry.last.empty() && !entry.is_dot()) {
            host = host_join(entry.directory.host,
                             new_host_name(state_->listed, entry.directory.host, entry.name));
            return true;
        }
        // The path ends at a directory: walk into it, "." and ".." included.
        DosPath path;
        Place place;
        if (parse_dos_path(state_->paths, dos_path, path) != ok) return false;
        // Passing the full number of parts walks the whole path, with no last part held back as an
        // entry name.
        if (walk_directories(state_->paths, path, path.parts.size(), place) != ok) return false;
        host = place.host;
        return true;
    });
}

std::string Files::shown_host_path(const std::string& dos_path) {
    return guarded(std::string{}, [&] {
        PathEntry entry;
        if (resolve_entry(state_->paths, dos_path, Access::quiet, false, entry) != ok)
            return std::string{};
        // An empty result means there is nothing to show: the path failed, names no entry, or
        // is_spelled holds for its host and short names. found is tested first because the second
        // test dereferences it.
        if (!entry.found || is_spelled(entry.found->host, entry.found->short_name)) {
            return std::string{};
        }
        return entry.host_path();
    });
}

bool Files::dos_path(const std::string& host_path, std::string& dos) {
    return guarded(false, [&] {
        HostPlace place;
        if (!locate_host_path(state_->paths, host_path, false, place)) return false;
        dos = dos_text(place);
        return true;
    });
}

TypedPath Files::typed_path(const std::string& text, std::string& dos) {
    return guarded(TypedPath::dos, [&] {
        TypedPath reading = read_host_text(state_->paths, text, dos);
        // An existing DOS entry wins over a host reading of the same text. The lookup is skipped
        // when the text already reads as DOS or as a host path on a drive, since its result would
        // not be used there.
        if (reading != TypedPath::dos && reading != TypedPath::host_on_drive &&
            names_dos_entry(*state_, text))
            return TypedPath::dos;
        return reading;
    });
}

std::string Files::current_host_directory() {
    // The lambda returns the string by value, so the caller's copy does not follow later directory
    // changes.
    return guarded(std::string{},
                   [&] { return state_->paths.drives[state_->paths.current_drive].current_host; });
}

std::vector<MappedDrive> Files::mapped_drives() {
    return guarded(std::vector<MappedDrive>{}, [&] {
        std::vector<MappedDrive> mapped;
        for (int letter = 0; letter < drive_count; ++letter) {
            const Drive& drive = state_->paths.drives[letter];
            // Unmapped drives leave no gap in the list, so a position in it is not a drive number;
            // the letter stored with each item is.
            if (!drive.mapped) continue;
            mapped.push_back({letter, drive.root, drive.label, drive.read_only, drive.current,
                              drive.current_host});
        }
        return mapped;
    });
}

void Files::name_last_directory_file(const std::string& file) {
    state_->last_directory.file = file;
}

bool Files::record_last_directory() {
    return guarded(false, [&] {
        const std::string& file = state_->last_directory.file;
        // No file named means recording was not asked for, which counts as success.
        if (file.empty()) return true;
        // The write gets last_directory.problem to fill in, and last_directory_problem hands that
        // text out afterwards.
        return write_last_directory(file, current_host_directory(), state_->last_directory.problem);
    });
}

std::string Files::last_directory_problem() const {
    return state_->last_directory.problem;
}

}  // namespace files
