/*
 * Turns the program's DOS and BIOS calls into calls on the current platform's disk, front,
 * keyboard, clock, video and interrupt table. File calls go through disk(), which first lets the
 * front do its work, and then mostly reduce the platform's status to a bool, a count or a handle.
 * Searches leave their answer in the segment at transfer_address, from where find_buffer_result
 * decodes it. Key reading and key polling share one pending scan code, which carries the second
 * half of an extended key from one call to the next.
 */
#include "dos/services.h"

#include <algorithm>
#include <optional>

#include "dos/attributes.h"
#include "dos/segment.h"
#include "platform/exec/exec.h"
#include "platform/platform.h"

namespace dos {

namespace {

platform::Platform& pc_platform() {
    return platform::current();
}
// Every file service is a moment at which the screen reaches the terminal while the program
// works, and Ctrl-C is seen.
files::Files& disk() {
    platform::Platform& p = platform::current();
    // File services can run with no front attached; the console and key calls below use the front
    // without this test, so they need one.
    if (p.front != nullptr) p.front->at_work();
    return p.files;
}
// Shared by the label search, find_first, find_next and find_buffer_result: moving it between a
// search and the reading of its result makes the result come from the wrong place.
uint16_t transfer_address = find_buffer_offset;  // set by function 1Ah

uint8_t* transfer_area() {
    return segment_at(transfer_address);
}

}  // namespace

void dos_display_character(uint8_t character) {
    pc_platform().front->console_output(character);
}

// An extended key takes two calls: F1 gives 0 first and its scan code 59 on the next. A caller
// that gets 0 must call again, or the scan code is taken for the next key.
uint8_t dos_read_key_without_echo() {
    platform::Platform& p = pc_platform();
    if (p.keyboard.pending_scan) {
        uint8_t scan = *p.keyboard.pending_scan;
        // Cleared before returning, so the scan code is delivered once and the following call
        // waits for a new key.
        p.keyboard.pending_scan.reset();
        return scan;
    }
    keyboard::PcKey key = p.front->wait_key();
    if (key.character == 0) p.keyboard.pending_scan = key.scan;
    return key.character;
}

void console_line_input(bool reading) {
    pc_platform().front->line_input(reading);
}

void dos_display_text(std::string_view text) {
    for (char c : text) {
        // The '$' ends the text and is not shown: "Done$x" displays "Done". A text without one is
        // shown whole.
        if (c == '$') break;
        dos_display_character(static_cast<uint8_t>(c));
    }
}

void dos_select_disk(int drive) {
    disk().select_disk(drive);
}

bool dos_search_volume_label(int drive) {
    std::string label;
    if (!disk().volume_label(drive, label)) return false;
    uint8_t* area = transfer_area();
    // The first 25h bytes are cleared so that nothing of an earlier search shows through around
    // the fields set below. When there is no label, the function has already returned and the
    // buffer keeps its old contents.
    std::fill(area, area + 0x25, 0);
    area[0] = 0xFF;
    area[7] = static_cast<uint8_t>(drive);
    // Pads or cuts the label to exactly 11 characters, so "BACKUP" is stored with five blanks
    // after it and no NUL of its own.
    label.resize(label_name_size, ' ');
    std::copy(label.begin(), label.end(), area + label_name_offset);
    return true;
}

int dos_get_current_disk() {
    return disk().current_drive();
}

void dos_set_disk_transfer_address(uint16_t offset) {
    transfer_address = offset;
}

pc::InterruptHandler dos_get_vector(uint8_t number) {
    return pc_platform().pc.vectors[number];
}

// The old handler is overwritten, so a caller that means to restore it must fetch it with
// dos_get_vector first.
void dos_set_vector(uint8_t number, pc::InterruptHandler handler) {
    pc_platform().pc.vectors[number] = handler;
}

FreeSpace dos_get_disk_free_space(int drive) {
    files::DiskSpace space;
    // The other figures are 0 here, so test sectors_per_cluster for FFFFh before dividing by any
    // of them.
    if (!disk().disk_free_space(drive, space)) return FreeSpace{0xFFFF, 0, 0, 0};
    return FreeSpace{space.sectors_per_cluster, space.available_clusters, space.bytes_per_sector,
                     space.total_clusters};
}

bool dos_get_extended_free_space(const std::string& path, FreeSpace& space) {
    files::DiskSpace figures;
    // On failure the caller's space is left as it was.
    if (disk().extended_free_space(path, figures) != files::ok) return false;
    space = FreeSpace{figures.sectors_per_cluster, figures.available_clusters,
                      figures.bytes_per_sector, figures.total_clusters};
    return true;
}

bool dos_create_directory(const std::string& path) {
    return disk().create_directory(path) == files::ok;
}

bool dos_remove_directory(const std::string& path) {
    return disk().remove_directory(path) == files::ok;
}

bool dos_change_directory(const std::string& path) {
    return disk().change_directory(path) == files::ok;
}

int dos_create_file(const std::string& name, uint16_t attributes) {
    int handle = -2;
    if (disk().create(name, attributes, handle) != files::ok) return -2;
    return handle;
}

int dos_open_file(const std::string& name, uint8_t access_mode) {
    int handle = -2;
    if (disk().open(name, access_mode, handle) != files::ok) return -2;
    return handle;
}

bool dos_close_file(int handle) {
    return disk().close(handle) == files::ok;
}

// A failed read and the end of the file both give 0 here; a caller that must tell them apart uses
// the overload with done.
uint16_t dos_read_file(int handle, uint16_t buffer, uint16_t count) {
    uint16_t done = 0;
    dos_read_file(handle, buffer, count, done);
    return done;
}

bool dos_read_file(int handle, uint16_t buffer, uint16_t count, uint16_t& done) {
    // Cuts the count at the end of the segment: 100 bytes asked for at offset 65520 become 16. The
    // subtraction is done in 32 bits because 65536 does not fit in 16.
    count = static_cast<uint16_t>(std::min<uint32_t>(count, 65536u - buffer));
    done = 0;
    if (disk().read(handle, segment_at(buffer), count, done) == files::ok) return true;
    // Discards whatever count the failed read may have left, so that false goes with 0 bytes.
    done = 0;
    return false;
}

uint16_t dos_write_file(int handle, uint16_t buffer, uint16_t count) {
    count = static_cast<uint16_t>(std::min<uint32_t>(count, 65536u - buffer));
    uint16_t done = 0;
    // The status is dropped, so the returned count is what a caller has to compare with the count
    // it asked for.
    disk().write(handle, segment_at(buffer), count, done);
    return done;
}

bool dos_delete_file(const std::string& name) {
    return disk().delete_file(name) == files::ok;
}

bool dos_set_attributes(const std::string& name, uint16_t attributes) {
    // The mask drops bits such as the directory bit before the call: with 27h, 31h becomes 21h.
    return disk().set_attributes(name, attributes & settable_attributes) == files::ok;
}

bool dos_get_attributes(const std::string& name, uint8_t& attributes) {
    uint16_t found = 0;
    if (disk().get_attributes(name, found) != files::ok) return false;
    // Written after the call has succeeded, so the caller's byte is unchanged when the path names
    // nothing.
    attributes = static_cast<uint8_t>(found);
    return true;
}

bool dos_get_current_directory(int drive, std::string& directory) {
    return disk().get_current_directory(drive, directory) == files::ok;
}

void host_leave_current_directory() {
    disk().record_last_directory();
}

bool host_editor_named() {
    return !pc_platform().editor.empty();
}

void host_point_at_entry(const std::string& dos_path) {
    platform::Platform& p = pc_platform();
    p.front->host_name_line(dos_path.empty() ? std::string{} : p.files.shown_host_path(dos_path));
}

TypedPath host_typed_path(const std::string& typed, std::string& dos_path) {
    return disk().typed_path(typed, dos_path);
}

bool dos_resize_memory_block(uint16_t paragraphs) {
    return pc::resize_memory_block(pc_platform().pc, paragraphs);
}

bool dos_load_and_execute(const std::string& program, std::string_view command_tail,
                          uint16_t environment_offset, uint8_t first_fcb_drive,
                          std::size_t entry_word, bool host_editor) {
    exec::ExecRequest request;
    // Left unset for an ordinary start, so the request names an editor just when the caller asked
    // for one.
    if (host_editor) request.host_editor = pc_platform().editor;
    request.first_fcb_drive = first_fcb_drive;
    request.entry_word = entry_word;
    request.program = program;
    request.command_tail = std::string(command_tail);
    const uint8_t* environment = segment_at(environment_offset);
    size_t length = 0;
    // Looks for the two NULs that end an environment block: for "A=1" followed by two NULs the
    // loop stops at length 3, and the copy below takes 5 bytes, both NULs included.
    while (length + 1 < 65536u - environment_offset &&
           !(environment[length] == 0 && environment[length + 1] == 0)) {
        ++length;
    }
    request.environment.assign(environment, environment + length + 2);
    std::string directory;
    disk().get_current_directory(0, directory);
    // The directory comes without drive or leading backslash, so both are put in front: drive 2
    // with "DIR" gives "C:\DIR", and an empty directory gives the root, "C:\".
    request.directory =
        std::string(1, static_cast<char>('A' + disk().current_drive())) + ":\\" + directory;
    request.host_directory = disk().current_host_directory();
    return pc_platform().exec->load_and_execute(request) == 0;
}

bool dos_find_first(const std::string& pattern, uint16_t attribute_mask) {
    return disk().find_first(pattern, attribute_mask, transfer_area()) == files::ok;
}

// DOS keeps a search's state in the transfer area, so the address and the buffer must stay as
// find_first left them.
bool dos_find_next() {
    return disk().find_next(transfer_area()) == files::ok;
}

bool dos_rename(const std::string& old_name, const std::string& new_name) {
    return disk().rename(old_name, new_name) == files::ok;
}

// The clock counts hundredths of a second: 4530678 gives 12 hours, 755 % 60 = 35 minutes, 45306 %
// 60 = 6 seconds and 78 hundredths.
TimeOfDay dos_get_time() {
    uint32_t now = pc_platform().clock->time_of_day();
    return TimeOfDay{static_cast<uint8_t>(now / 360000), static_cast<uint8_t>(now / 6000 % 60),
                     static_cast<uint8_t>(now / 100 % 60), static_cast<uint8_t>(now % 100)};
}

bool dos_set_file_date_time(int handle, uint16_t date, uint16_t time) {
    return disk().set_file_time(handle, date, time) == files::ok;
}

bool dos_commit_file(int handle) {
    return disk().commit(handle) == files::ok;
}

// Copies the fields out, so the result outlives the next search in the same buffer.
FindResult find_buffer_result() {
    const uint8_t* area = transfer_area();
    auto word = [&](int at) { return static_cast<uint16_t>(area[at] | (area[at + 1] << 8)); };
    auto dword = [&](int at) {
        // Widened before the shift, because a word promoted to int could overflow when moved up 16
        // bits.
        return static_cast<uint32_t>(word(at) | (uint32_t{word(at + 2)} << 16));
    };
    FindResult result;
    result.attrib = area[files::find_attrib];
    result.time = word(files::find_time);
    result.date = word(files::find_date);
    // The size is kept as two 32-bit halves: high 1 and low 0 make 4294967296 bytes.
    result.size = dword(files::find_size) | (uint64_t{dword(files::find_size_high)} << 32);
    // An 8.3 name takes at most 12 characters and its NUL; the limit of 13 ends the loop even when
    // no NUL is found.
    for (int i = 0; i < 13 && area[files::find_name + i] != 0; ++i) {
        result.name += static_cast<char>(area[files::find_name + i]);
    }
    return result;
}

const uint8_t* dos_program_segment_prefix() {
    return pc_platform().pc.psp.data();
}

const std::vector<uint8_t>& dos_environment_block() {
    return pc_platform().pc.environment;
}

void bios_set_video_mode(uint8_t mode) {
    platform::Platform& p = pc_platform();
    video::set_mode(p.video, mode);
    // The front is told after the video state has changed, so it finds the new mode in place.
    p.front->mode_changed(mode);
}

void bios_set_cursor(int row, int column) {
    video::set_cursor(pc_platform().video, row, column);
}

uint16_t bios_read_cursor() {
    const video::Video& screen = pc_platform().video;
    // Row 24 and column 79 pack into 184Fh.
    return static_cast<uint16_t>(((screen.cursor_row & 0xFF) << 8) | (screen.cursor_column & 0xFF));
}

void bios_scroll(bool up, uint8_t lines, uint8_t fill_attribute, int top, int left, int bottom,
                 int right) {
    video::scroll_rectangle(pc_platform().video, up, lines, fill_attribute, top, left, bottom,
                            right);
}

void bios_write_char_attribute(uint8_t character, uint8_t attribute) {
    video::write_char_attribute(pc_platform().video, character, attribute, 1);
}

uint16_t bios_equipment_list() {
    return video::equipment_word(pc_platform().video);
}

bool bios_keyboard_status(uint8_t& character, uint8_t& scan) {
    platform::Platform& p = pc_platform();
    // The first half of an extended key has already been read, so its scan code is what waits. It
    // is reported but not cleared, which leaves it for dos_read_key_without_echo.
    if (p.keyboard.pending_scan) {
        character = 0;
        scan = *p.keyboard.pending_scan;
        return true;
    }
    // A loop that polls for keys may make no file call, so the front gets its turn here too.
    p.front->at_work();
    std::optional<keyboard::PcKey> key = p.front->peek_key();
    if (!key) return false;
    character = key->character;
    scan = key->scan;
    return true;
}

}  // namespace dos
