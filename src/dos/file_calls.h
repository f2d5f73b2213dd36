#pragma once
// The file-handle wrappers and the single-file calls the program's commands use. They stand
// apart from services.h, which is one call per DOS function taking exactly what DOS takes:
// these are the program's own routines over those calls, with the defaults the commands rely
// on (a read or write of 512 bytes, access mode 0), the attribute mask that keeps the directory
// and label bits from DOS, and the read-only test built from a search.
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

constexpr int no_handle = -2;

int file_open(const std::string& name, uint8_t access_mode = 0);  // handle or no_handle
// A created file takes its name at a close that succeeds; an existing file of that name stays
// as it was until then, and stays for good when the name is deleted before the close.
int file_create(const std::string& name, uint16_t attributes = 0);
uint16_t file_read(int handle, uint16_t buffer, uint16_t count = 512);
// A read that says whether it failed: false (and done 0) when DOS set the carry.
bool file_read(int handle, uint16_t buffer, uint16_t count, uint16_t& done);
uint16_t file_write(int handle, uint16_t buffer, uint16_t count = 512);
// False when the disk refused some of what was written: a created file then has not taken its
// name.
bool file_close(int handle);
// True when everything written to the handle is on the device; false when the disk refused some.
bool file_commit(int handle);
// Only the bits 27h reach DOS: directory and volume bits are dropped.
bool set_attributes(const std::string& name, uint8_t attributes);
bool set_file_time(int handle, uint16_t date, uint16_t time);
bool delete_file(const std::string& name);
bool remove_directory(const std::string& name);
// True when a search with mask 06h finds the name and its read-only bit is set; the search
// overwrites the find buffer.
bool is_read_only(const std::string& name);
void console_put_char(uint8_t character);
void console_write_line(std::string_view text, bool newline = true);

}  // namespace dos
