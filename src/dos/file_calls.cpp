/*
 * Passes the commands' file calls on to the DOS services, mostly one service for each, and returns
 * the answers unchanged. Two routines do more. The read-only test makes a search and then reads
 * what it left in the shared find buffer, and the line writer sends its text one character at a
 * time.
 */
#include "dos/file_calls.h"

#include "dos/attributes.h"
#include "dos/services.h"

namespace dos {

int file_open(const std::string& name, uint8_t access_mode) {
    return dos_open_file(name, access_mode);
}

int file_create(const std::string& name, uint16_t attributes) {
    return dos_create_file(name, attributes);
}

uint16_t file_read(int handle, uint16_t buffer, uint16_t count) {
    return dos_read_file(handle, buffer, count);
}

bool file_read(int handle, uint16_t buffer, uint16_t count, uint16_t& done) {
    return dos_read_file(handle, buffer, count, done);
}

uint16_t file_write(int handle, uint16_t buffer, uint16_t count) {
    return dos_write_file(handle, buffer, count);
}

bool file_close(int handle) {
    return dos_close_file(handle);
}

bool file_commit(int handle) {
    return dos_commit_file(handle);
}

bool set_attributes(const std::string& name, uint8_t attributes) {
    return dos_set_attributes(name, attributes);
}

bool set_file_time(int handle, uint16_t date, uint16_t time) {
    return dos_set_file_date_time(handle, date, time);
}

bool delete_file(const std::string& name) {
    return dos_delete_file(name);
}

bool remove_directory(const std::string& name) {
    return dos_remove_directory(name);
}

bool is_read_only(const std::string& name) {
    // A name that is not found counts as not read-only, so false does not prove that the file
    // exists. The mask lets the search see hidden and system files too.
    if (!dos_find_first(name, search_any_file)) return false;
    return (find_buffer_result().attrib & attrib_read_only) != 0;
}

void console_put_char(uint8_t character) {
    dos_display_character(character);
}

void console_write_line(std::string_view text, bool newline) {
    for (char c : text) console_put_char(static_cast<uint8_t>(c));
    // The console needs both characters: the return goes back to the first column and the line
    // feed moves down.
    if (newline) {
        console_put_char('\r');
        console_put_char('\n');
    }
}

}  // namespace dos
