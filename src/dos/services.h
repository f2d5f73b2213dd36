#pragma once
// The DOS and BIOS services the program uses, one typed call each. A call returns what the
// program relies on and nothing else: carry as a bool (true = carry clear, the call worked),
// handles or -2, counts, and the find buffer filled in the data segment.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/exec.h"
#include "platform/files/files.h"
#include "platform/pc/clock.h"
#include "platform/pc/pc.h"

namespace dos {

// INT 21h
void dos_display_character(uint8_t character);  // 02h
uint8_t dos_read_key_without_echo();            // 08h
void console_line_input(bool reading);          // a line prompt reads: pasted text may be typed
void dos_display_text(std::string_view text);   // 09h: up to a '$'
void dos_select_disk(int drive);                // 0Eh: 0 = A
bool dos_search_volume_label(int drive);        // 11h: 0 = default, 1 = A;
                                                // the label at find buffer 8-18
constexpr uint16_t label_name_offset = 8;       // the label's characters in the find buffer
constexpr int label_name_size = 11;
int dos_get_current_disk();                           // 19h: 0 = A
void dos_set_disk_transfer_address(uint16_t offset);  // 1Ah
// 2Ch: the time of day.
struct TimeOfDay {
    uint8_t hours;       // CH
    uint8_t minutes;     // CL
    uint8_t seconds;     // DH
    uint8_t hundredths;  // DL
};
TimeOfDay dos_get_time();
constexpr uint32_t hundredths_per_day = pc::hundredths_per_day;
// The answer of a critical-error handler (AL on return from INT 24h) that has DOS try again.
constexpr uint8_t critical_retry = pc::retry;
pc::InterruptHandler dos_get_vector(uint8_t number);                // 35h
void dos_set_vector(uint8_t number, pc::InterruptHandler handler);  // 25h

struct FreeSpace {
    uint16_t sectors_per_cluster;  // FFFFh for an invalid drive
    uint32_t available_clusters;
    uint16_t bytes_per_sector;
    uint32_t total_clusters;
};
FreeSpace dos_get_disk_free_space(int drive);  // 36h: 0 = default, 1 = A
// 7303h, get extended free space: the figures of the file system that holds the directory a path
// names ("C:\DIR\"); false (carry) when it names no directory of a ready drive.
bool dos_get_extended_free_space(const std::string& path, FreeSpace& space);

bool dos_create_directory(const std::string& path);                     // 39h
bool dos_remove_directory(const std::string& path);                     // 3Ah
bool dos_change_directory(const std::string& path);                     // 3Bh
int dos_create_file(const std::string& name, uint16_t attributes);      // 3Ch: handle or -2
int dos_open_file(const std::string& name, uint8_t access_mode);        // 3Dh: handle or -2
bool dos_close_file(int handle);                                        // 3Eh
uint16_t dos_read_file(int handle, uint16_t buffer, uint16_t count);    // 3Fh: bytes read
uint16_t dos_write_file(int handle, uint16_t buffer, uint16_t count);   // 40h: bytes written
bool dos_delete_file(const std::string& name);                          // 41h
bool dos_set_attributes(const std::string& name, uint16_t attributes);  // 4301h: CX AND 27h
// 47h: drive 0 = default, 1 = A; the directory without drive and leading backslash.
bool dos_get_current_directory(int drive, std::string& directory);
bool dos_resize_memory_block(uint16_t paragraphs);  // 4Ah
// 4B00h. entry_word: the offset in the tail of the word made from the current entry's name,
// which the child gets as that entry's host path and never as anything else. host_editor: the
// interpreter opens that entry in the user's own editor (Edit without /E).
constexpr std::size_t no_entry_word = exec::no_entry_word;
bool dos_load_and_execute(const std::string& program, std::string_view command_tail,
                          uint16_t environment_offset, uint8_t first_fcb_drive = 0,
                          std::size_t entry_word = no_entry_word, bool host_editor = false);
bool dos_find_first(const std::string& pattern, uint16_t attribute_mask);   // 4Eh
bool dos_find_next();                                                       // 4Fh
bool dos_rename(const std::string& old_name, const std::string& new_name);  // 56h
bool dos_set_file_date_time(int handle, uint16_t date, uint16_t time);      // 5701h
bool dos_commit_file(int handle);                                           // 68h
// 4300h: the attribute byte DOS reports for a path; false when it names nothing.
bool dos_get_attributes(const std::string& name, uint8_t& attributes);
// 3Fh with its carry: false when the read failed, done then 0.
bool dos_read_file(int handle, uint16_t buffer, uint16_t count, uint16_t& done);

// The fields of the find buffer (the disk transfer area) after a search.
struct FindResult {
    uint8_t attrib;
    uint16_t time;
    uint16_t date;
    uint64_t size;
    std::string name;  // with its dot, as DOS delivers it
};
FindResult find_buffer_result();

// What DOS gives a process at its start: the program segment prefix (256 bytes) and the
// environment block its word at 2Ch names.
const uint8_t* dos_program_segment_prefix();
// Where DOS loaded the program: the paragraphs of its prefix and of its data segment.
constexpr uint16_t psp_segment = pc::psp_segment;
constexpr uint16_t data_segment_paragraph = pc::data_segment_paragraph;
const std::vector<uint8_t>& dos_environment_block();

// The host around the PC: at Quit, the DOS current directory is left for the user's shell.
void host_leave_current_directory();
// True when the user names an editor of their own on the host, for Edit without /E.
bool host_editor_named();
// The user points at the entry of a DOS path (empty for none): its host name is shown beside
// the screen where the terminal has room for it.
void host_point_at_entry(const std::string& dos_path);
// How a text typed at a path prompt reads: a DOS path, or an absolute host path, whose DOS path
// on the drive that holds it is put into dos_path.
using TypedPath = files::TypedPath;
TypedPath host_typed_path(const std::string& typed, std::string& dos_path);

// INT 10h and 11h
void bios_set_video_mode(uint8_t mode);     // 10h 00h
void bios_set_cursor(int row, int column);  // 10h 02h
uint16_t bios_read_cursor();                // 10h 03h: row high, column low
void bios_scroll(bool up, uint8_t lines, uint8_t fill_attribute, int top, int left, int bottom,
                 int right);                                           // 10h 06h, 07h
void bios_write_char_attribute(uint8_t character, uint8_t attribute);  // 10h 09h, CX = 1
uint16_t bios_equipment_list();                                        // 11h

// INT 16h
// 01h: whether a key waits to be read (ZF clear), and which: its character, 0 for an extended
// key, and its scan code. The key stays for function 08h above to read.
bool bios_keyboard_status(uint8_t& character, uint8_t& scan);

}  // namespace dos
